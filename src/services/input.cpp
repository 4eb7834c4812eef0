#include "services/input.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace toehold::services {

namespace {

template <class Test> const Json& field(const Json& object, const std::string& name, Test fits, const char* kind) {
    const auto found = object.find(name);
    if (found == object.end() || !std::invoke(fits, *found))
        throw Refusal(Status::BadRequest, '"' + name + "\" must be " + kind);
    return *found;
}

} // namespace

Json parseObject(std::string_view body) {
    Json parsed = Json::parse(body, nullptr, false);
    if (!parsed.is_object()) throw Refusal(Status::BadRequest, "the body must be a JSON object");
    return parsed;
}

std::string checkedName(std::string_view text, std::string_view what) {
    constexpr std::string_view allowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    if (text.empty() || text.size() > 64 || text.find_first_not_of(allowed) != std::string_view::npos)
        throw Refusal(Status::BadRequest, std::string(what) + " must be 1 to 64 letters, digits, '-' and '_'");
    return std::string(text);
}

bool isInt32(const Json& value) {
    if (value.is_number_unsigned()) return std::in_range<std::int32_t>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<std::int32_t>(value.get<std::int64_t>());
}

std::string textField(const Json& object, const std::string& name) {
    return field(object, name, &Json::is_string, "a text");
}

int integerField(const Json& object, const std::string& name) {
    return field(object, name, isInt32, "a 32-bit whole number");
}

bool flagField(const Json& object, const std::string& name) {
    return object.contains(name) && field(object, name, &Json::is_boolean, "true or false").get<bool>();
}

} // namespace toehold::services
