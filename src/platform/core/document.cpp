#include "core/document.h"

#include "core/files.h"

#include <nlohmann/json.hpp>

#include <set>

namespace toehold {
namespace {

/// Assets are named from their own folder on, which reads the same for the sources and the baked copies.
std::string shortName(const std::filesystem::path& path) {
    const std::string name = path.string();
    const size_t assets = name.rfind("/assets/");
    return assets == name.npos ? name : name.substr(assets + 1);
}

} // namespace

Document Document::load(const std::filesystem::path& path) { return parse(readFile(path), shortName(path)); }

Document Document::parse(std::string_view text, std::string name) {
    constexpr int deepest = 100;
    std::vector<std::set<std::string>> openRecords;
    const auto check = [&](int depth, Json::parse_event_t event, Json& value) {
        if (depth > deepest) throw ContentError(name, "values are nested too deeply");
        if (event == Json::parse_event_t::object_start) openRecords.emplace_back();
        if (event == Json::parse_event_t::object_end) openRecords.pop_back();
        // The parser would quietly keep the last of the two.
        if (event == Json::parse_event_t::key && !openRecords.back().insert(value.get<std::string>()).second)
            throw ContentError(name, value.dump() + " is given twice in one record");
        return true;
    };

    Document document;
    try {
        document.json_ = std::make_shared<Json>(Json::parse(text, check, true, true));
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw ContentError(name, std::string(message.substr(message.find("] ") + 2)));
    }
    document.name_ = std::move(name);
    return document;
}

} // namespace toehold
