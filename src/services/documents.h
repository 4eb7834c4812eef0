#pragma once

#include "services/collections.h"
#include "services/input.h"

#include <optional>

namespace toehold::services {

class Sql;

/// Flat JSON documents by collection and id. They leave as the JSON text that was stored.
class Documents {
public:
    static constexpr int maxQueryLimit = 200;

    explicit Documents(Sql& sql) : sql_(sql) {}

    std::optional<std::string> read(const Collection& collection, const std::string& id);
    /// Replaces the whole document. A field that the collection does not list is refused, so that no player can pad
    /// the leaderboards that everybody downloads.
    ///
    /// A write that its sender gave up on can still arrive, after the next one. So a write may carry a stamp of 16
    /// digits that name the sender and 16 that count its writes, and is dropped when a later one of that sender stands.
    void write(const Collection& collection, const std::string& id, const Json& document,
               const std::string& stamp = {});
    void remove(const Collection& collection, const std::string& id);

    /// Takes {"where": [{"field", "is": "==" | ">", "value"}], "orderBy", "descending", "limit"} and gives a JSON
    /// array. A query that no index answers is refused, so that none can read the whole table.
    std::string query(const Collection& collection, const Json& query);

    bool maintenance();
    void setMaintenance(bool on);

private:
    Sql& sql_;
};

} // namespace toehold::services
