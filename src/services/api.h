#pragma once

#include "services/accounts.h"
#include "services/documents.h"
#include "services/releases.h"
#include "services/tickets.h"

namespace toehold::services {

/// Every request that the services answer, apart from how it travels. Safe on any number of threads.
class Api {
public:
    static constexpr std::size_t maxBodySize = 16 * 1024;

    struct Request {
        std::string method;
        std::string path;
        std::string token;
        std::string body;
        std::string stamp;  ///< see Documents::write
        std::string client; ///< the address, or the /64, that it came from; empty from a proxy
    };

    struct Response {
        Status status = Status::Ok;
        std::string json = "{}";
        /// In place of `json`: a file of `fileSize` bytes, read piece by piece from a given byte on.
        std::function<std::string(std::int64_t start)> file = {};
        std::int64_t fileSize = 0;
    };

    Api(Database& database, const Clock& now);

    /// Never throws: a refusal or a failure is a response with {"error": reason}.
    Response answer(const Request& request);

    static Response refusal(Status status, const std::string& reason);

private:
    struct Call;

    Response route(const Request& request);

    Response health(const Call&);
    Response time(const Call&);
    Response newChallenge(const Call&);
    Response signIn(const Call& call);
    Response readDocument(const Call& call);
    Response writeDocument(const Call& call);
    Response deleteDocument(const Call& call);
    Response queryDocuments(const Call& call);
    Response latestRelease(const Call&);
    Response downloadRelease(const Call& call);
    Response createTicket(const Call& call);
    Response pollTicket(const Call& call);
    Response deleteTicket(const Call& call);

    Database& database_;
    Clock now_;
    Accounts accounts_;
    Documents documents_;
    Releases releases_;
    Tickets tickets_;
};

} // namespace toehold::services
