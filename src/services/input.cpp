/*
 * Takes typed values out of a client's JSON and throws a BadRequest Refusal when one does not fit.
 * The readers for single fields share one helper that tests the type before converting, so a wrong
 * type ends in a Refusal and not in the JSON library's own exception.
 */
#include "services/input.h"

#include "core/shown_text.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace toehold::services {

namespace {

// A missing field and one of the wrong kind get the same reason. The result refers into the
// object, which must outlive it.
template <class Test> const Json& field(const Json& object, const std::string& name, Test fits, const char* kind) {
    const auto found = object.find(name);
    if (found == object.end() || !std::invoke(fits, *found))
        throw Refusal(Status::BadRequest, '"' + name + "\" must be " + kind);
    return *found;
}

bool isControl(char32_t character) { return character < 0x20 || character == 0x7F; }

} // namespace

Json parseObject(std::string_view body) {
    // With exceptions off, broken JSON gives a discarded value. That is not an object either, so
    // one test catches both.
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
    // The parser keeps non-negative numbers as unsigned. Read as signed, 18446744073709551615
    // would become -1 and pass.
    if (value.is_number_unsigned()) return std::in_range<std::int32_t>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<std::int32_t>(value.get<std::int64_t>());
}

std::string textField(const Json& object, const std::string& name) {
    return field(object, name, &Json::is_string, "a text");
}

void checkShownText(std::string_view text, const std::string& name, std::size_t maxCharacters, bool isName) {
    std::size_t count = 0;
    bool isClean = true;
    // nextCharacter moves the position, so count grows by characters and not by bytes.
    for (std::size_t at = 0; at < text.size(); ++count) {
        const char32_t character = nextCharacter(text, at);
        isClean &= isName ? !isHiddenInALine(character) : !isControl(character);
    }
    if (count > maxCharacters) throw Refusal(Status::BadRequest, '"' + name + "\" is too long");
    if (!isClean)
        throw Refusal(Status::BadRequest, '"' + name +
                                              (isName ? "\" holds a control character, a line break or a "
                                                        "change of direction"
                                                      : "\" holds a control character"));
}

int integerField(const Json& object, const std::string& name) {
    return field(object, name, isInt32, "a 32-bit whole number");
}

bool flagField(const Json& object, const std::string& name) {
    // Only absence means false; a null is refused.
    return object.contains(name) && field(object, name, &Json::is_boolean, "true or false").get<bool>();
}

} // namespace toehold::services
