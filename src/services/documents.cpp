/*
 * Stores JSON documents in their collection's table and answers limited queries over them. A write
 * checks the fields present, then stores the document as text, with some whole-number fields
 * copied into columns that SQL can filter and sort by. A query has to match one of the
 * collection's listed indexes before its SQL is built, so column names come from the collection
 * while the client's values travel as parameters. Reads and queries hand the stored text back
 * unparsed.
 */
#include "services/documents.h"

#include "services/database.h"
#include "signing/signing.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace toehold::services {

namespace {

// One condition of a query: the field equals the value, or is greater than it when isEquality is
// false.
struct Filter {
    std::string field;
    bool isEquality;
    int value;
};

// Looks only at the fields that are there. A listed field that is missing passes, so write must
// cope with its absence.
void checkFields(const Collection& collection, const Json& document) {
    for (const auto& [name, value] : document.items()) {
        // The name is checked before anything else because the refusals further on quote it.
        checkedName(name, "a field's name");
        if (const auto text = collection.textFields.find(name); text != collection.textFields.end()) {
            checkShownText(textField(document, name), name, text->second.maxCharacters, text->second.isName);
        } else if (std::ranges::count(collection.integerFields, name)) {
            integerField(document, name);
        } else if (std::ranges::count(collection.flagFields, name)) {
            flagField(document, name);
        } else {
            throw Refusal(Status::BadRequest, '"' + name + "\" is not a field of " + collection.name);
        }
    }
}

std::vector<Filter> filtersOf(const Json& query) {
    std::vector<Filter> filters;
    const auto where = query.find("where");
    if (where == query.end()) return filters;
    if (!where->is_array() || where->size() > 4)
        throw Refusal(Status::BadRequest, "\"where\" must be a list of at most 4 filters");
    for (const Json& filter : *where) {
        const std::string comparison = textField(filter, "is");
        if (comparison != "==" && comparison != ">") throw Refusal(Status::BadRequest, R"("is" must be "==" or ">")");
        filters.push_back({textField(filter, "field"), comparison == "==", integerField(filter, "value")});
    }
    return filters;
}

// Equality fields are compared with the index as a sequence: for an index on A then B, filters on
// B then A are refused. Any ">" filter must be on the ordered field. The query builder relies on
// both rules.
const Collection::Index& indexFor(const Collection& collection, const Json& query, const std::vector<Filter>& filters) {
    const std::string order = textField(query, "orderBy");
    const bool descending = flagField(query, "descending");
    std::vector<std::string> equal;
    bool boundsOnlyOrder = true;
    for (const Filter& filter : filters) {
        if (filter.isEquality) equal.push_back(filter.field);
        else boundsOnlyOrder &= filter.field == order;
    }
    for (const Collection::Index& index : collection.indexes)
        if (boundsOnlyOrder && index.equal == equal && index.order == order && index.descending == descending)
            return index;
    throw Refusal(Status::BadRequest, "no index answers this query");
}

} // namespace

std::optional<std::string> Documents::read(const Collection& collection, const std::string& id) {
    return sql_.selectValue<std::string>(fmt::format("SELECT body FROM {} WHERE id = ?", collection.table), {id});
}

void Documents::write(const Collection& collection, const std::string& id, const Json& document,
                      const std::string& stamp) {
    checkFields(collection, document);
    // An empty stamp is allowed and means that the write is not ordered against others.
    if (!stamp.empty() && (stamp.size() != 32 || !fromHex(stamp)))
        throw Refusal(Status::BadRequest, "the stamp must be 32 hexadecimal digits");
    std::string columns = "id, body, stamp", values = "?, ?, ?",
                changes = "body = excluded.body, stamp = excluded.stamp";
    Parameters parameters{id, document.dump(), stamp};
    for (const std::string& column : collection.columns) {
        columns += ", " + column;
        values += ", ?";
        changes += fmt::format(", {0} = excluded.{0}", column);
        // A missing field is bound as null, which also clears the value that an earlier version of
        // the document left in the column.
        if (document.contains(column)) parameters.emplace_back(document[column].get<std::int64_t>());
        else parameters.emplace_back(nullptr);
    }
    // The condition applies only when the id already exists. If the stored stamp ends in a count
    // of 5, the same sender's write with count 3 changes nothing, while 5 or 6 replaces the row. A
    // different first half, or an empty new stamp, replaces it whatever the count.
    sql_.execute(
        fmt::format("INSERT INTO {0} ({1}) VALUES ({2}) ON CONFLICT (id) DO UPDATE SET {3} "
                    "WHERE substr({0}.stamp, 1, 16) <> substr(excluded.stamp, 1, 16) OR {0}.stamp <= excluded.stamp",
                    collection.table, columns, values, changes),
        parameters);
}

void Documents::remove(const Collection& collection, const std::string& id) {
    sql_.execute(fmt::format("DELETE FROM {} WHERE id = ?", collection.table), {id});
}

std::string Documents::query(const Collection& collection, const Json& query) {
    const std::vector<Filter> filters = filtersOf(query);
    const Collection::Index& index = indexFor(collection, query, filters);
    const int limit = integerField(query, "limit");
    if (limit < 1 || limit > maxQueryLimit)
        throw Refusal(Status::BadRequest, fmt::format("\"limit\" must be 1 to {}", maxQueryLimit));

    // A document without the ordered field is left out; the two databases would sort it to opposite ends.
    std::string statement = fmt::format("SELECT body FROM {} WHERE {} IS NOT NULL", collection.table, index.order);
    Parameters parameters;
    auto equalColumn = index.equal.begin();
    for (const Filter& filter : filters) {
        // The iterator moves in step with the equality filters. indexFor has proved that both
        // sequences are the same, so it cannot run past the end. With A == 1 and B > 5, ordered by
        // B, this adds "AND A = ?" and "AND B > ?".
        statement += " AND " + (filter.isEquality ? *equalColumn++ + " = ?" : index.order + " > ?");
        parameters.emplace_back(std::int64_t{filter.value});
    }
    // The id settles ties, so equal values come back in a fixed order.
    statement += fmt::format(" ORDER BY {} {}, id LIMIT {}", index.order, index.descending ? "DESC" : "ASC", limit);

    std::string list = "[";
    // The list starts as one character, so a longer one already holds a document and needs a
    // comma. No rows give "[]".
    for (const auto& [body] : sql_.select<std::string>(statement, parameters))
        list.append(list.size() > 1 ? "," : "").append(body);
    return list + ']';
}

// A missing document or a missing field both count as off.
bool Documents::maintenance() {
    const auto body = read(collectionNamed("GameSettings"), "setting");
    return body && Json::parse(*body).value("Maintenance", false);
}

// Carries no stamp, so it takes effect whatever is stored.
void Documents::setMaintenance(bool on) { write(collectionNamed("GameSettings"), "setting", {{"Maintenance", on}}); }

} // namespace toehold::services
