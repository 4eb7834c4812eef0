/*
 * Turns document calls into requests in the player's name, and JSON into CloudDocument and back.
 * Reads and queries go out at once, while writes and deletions form a chain through lastChange_,
 * where each waits for the one asked before it. A failed request or malformed JSON throws inside
 * the coroutine and so becomes the failure of its answer.
 */
#include "online/document_store.h"

#include "online/account.h"
#include "signing/signing.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>

namespace toehold {

using nlohmann::json;

namespace {

/// Keeps an id from reaching into the rest of the path.
std::string escaped(const std::string& segment) {
    std::string text;
    // Works on bytes, so "a/b" becomes "a%2Fb" and a two-byte UTF-8 letter becomes two escapes.
    // The bytes are unsigned because std::isalnum is undefined for negative values.
    for (const unsigned char c : segment)
        text += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    return text;
}

std::string pathOf(const std::string& collection, const std::string& id) {
    return "/v1/documents/" + escaped(collection) + '/' + escaped(id);
}

CloudDocument documentOf(const json& object) {
    CloudDocument document;
    for (const auto& [name, value] : object.get_ref<const json::object_t&>()) {
        // The lookup creates the field as std::monostate, and it stays so for a null, a fraction,
        // an array or an integer that does not fit an int, such as 3000000000.
        auto& field = document[name];
        if (value.is_boolean()) field = value.get<bool>();
        else if (value.is_string()) field = value.get<std::string>();
        else if (value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>())) field = value.get<int>();
    }
    return document;
}

std::string textOf(const CloudDocument& document) {
    json object = json::object();
    for (const auto& field : document)
        std::visit(
            [&]<class Value>(const Value& value) {
                if constexpr (!std::is_same_v<Value, std::monostate>) object[field.first] = value;
            },
            field.second);
    // Text that is not valid UTF-8 gets replacement characters here; by default dump() would
    // throw.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string textOf(const DocumentQuery& query) {
    json where = json::array();
    for (const auto& [field, value] : query.equalTo)
        where.push_back({{"field", field}, {"is", "=="}, {"value", value}});
    for (const auto& [field, value] : query.greaterThan)
        where.push_back({{"field", field}, {"is", ">"}, {"value", value}});
    return json{{"where", where}, {"orderBy", query.orderBy}, {"descending", query.descending}, {"limit", query.limit}}
        .dump();
}

} // namespace

Answer<std::optional<CloudDocument>> DocumentStore::read(std::string collection, std::string id) {
    const auto response = co_await account_.send("GET", pathOf(collection, id));
    // A response without "document" throws and is a failure; an explicit null is what means that
    // the document does not exist.
    const json document = json::parse(*response).at("document");
    co_return document.is_null() ? std::nullopt : std::optional(documentOf(document));
}

Answer<Done> DocumentStore::write(const std::string& collection, const std::string& id, const CloudDocument& document) {
    // By the stamp, the services know a write that timed out here and reaches them after a later one.
    if (sender_.empty()) sender_ = randomHex(8);
    // The count is padded to 16 digits so that stamps of one run sort as text in the order of
    // writing: 9 ends in 09 and 10 ends in 10, where unpadded "10" would sort before "9".
    const std::string path = fmt::format("{}?stamp={}{:016}", pathOf(collection, id), sender_, ++writes_);
    return lastChange_ = change(lastChange_, "PUT", path, textOf(document));
}

Answer<Done> DocumentStore::remove(const std::string& collection, const std::string& id) {
    return lastChange_ = change(lastChange_, "DELETE", pathOf(collection, id), {});
}

Answer<std::vector<CloudDocument>> DocumentStore::query(std::string collection, DocumentQuery query) {
    const auto response = co_await account_.send("POST", "/v1/queries/" + escaped(collection), textOf(query));
    const json body = json::parse(*response);
    std::vector<CloudDocument> documents;
    for (const json& document : body.at("documents")) documents.push_back(documentOf(document));
    co_return documents;
}

Answer<Done> DocumentStore::change(Answer<Done> previous, std::string method, std::string path, std::string body) {
    // The result is ignored on purpose: a failed change must not stop the ones queued behind it.
    co_await previous;
    co_return succeeded(co_await account_.send(method, path, body));
}

} // namespace toehold
