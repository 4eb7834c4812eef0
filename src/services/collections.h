#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace toehold::services {

/// A kind of document. Table and column names in SQL come from here, never from a request.
struct Collection {
    enum class Writer { Owner, Operator };

    /// Answers the queries that fix every field of `equal`, and bound and order by `order`.
    struct Index {
        std::vector<std::string> equal;
        std::string order;
        bool descending = false;
    };

    std::string name;
    std::string table;
    Writer writer;
    /// What a text may hold: as much as the game itself writes there, since every player downloads the leaderboards.
    struct Text {
        std::size_t maxCharacters;
        bool isName = false;
    };

    /// A document holds these fields and no others.
    std::map<std::string, Text> textFields;
    std::vector<std::string> integerFields;
    std::vector<std::string> flagFields;
    std::vector<std::string> columns; ///< the integer fields that the indexes use
    std::vector<Index> indexes;
};

/// Refuses a name that is not a collection's.
const Collection& collectionNamed(std::string_view name);

} // namespace toehold::services
