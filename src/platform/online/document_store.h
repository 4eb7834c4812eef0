#pragma once

#include "online/answer.h"

#include <map>
#include <variant>

namespace toehold {

class Account;

/// Fields by name. One of a kind that the game has no use for is std::monostate.
using CloudDocument = std::map<std::string, std::variant<std::monostate, bool, int, std::string>>;

/// The services answer only the queries that they keep an index for.
struct DocumentQuery {
    std::map<std::string, int> equalTo = {};
    std::map<std::string, int> greaterThan = {};
    std::string orderBy;
    bool descending = false;
    int limit = 50;
};

/// The services' documents. Writes and deletions reach the database in the order asked.
class DocumentStore {
public:
    explicit DocumentStore(Account& account) : account_(account) {}

    /// Empty only when the services say that there is no such document; anything else is a failure.
    Answer<std::optional<CloudDocument>> read(std::string collection, std::string id);
    /// Replaces every field.
    Answer<Done> write(const std::string& collection, const std::string& id, const CloudDocument& document);
    Answer<Done> remove(const std::string& collection, const std::string& id);
    Answer<std::vector<CloudDocument>> query(std::string collection, DocumentQuery query);

    bool isWriting() const { return !lastChange_.isReady(); }

private:
    Answer<Done> change(Answer<Done> previous, std::string method, std::string path, std::string body);

    Account& account_;
    Answer<Done> lastChange_ = Result(Done{});
    std::string sender_; ///< names this run of the game
    std::int64_t writes_ = 0;
};

} // namespace toehold
