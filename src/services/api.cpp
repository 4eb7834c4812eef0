/*
 * Turns one request into one response. answer() calls route(), which walks a fixed table, compares
 * method and path, looks up the user where the route asks for a sign-in, and runs the handler
 * through a member pointer. Handlers get a Call and pass the work to the accounts, documents,
 * releases or tickets, which share one database. A step that fails throws, and answer() turns the
 * exception into an error response, so handlers build only their successful answers. A client
 * fetches a challenge, trades it for a token in signIn, and sends that token with later requests.
 */
#include "services/api.h"

#include "core/log.h"
#include "services/database.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

namespace toehold::services {

// Lives only while a handler runs. `request` refers to what answer() was given, so nothing that
// outlasts the handler may keep it.
struct Api::Call {
    std::string user;               ///< who is signed in; empty on a route that is open to anyone
    std::vector<std::string> names; ///< what stood at the route's stars
    const Request& request;
};

namespace {

// Splits at every slash and keeps empty pieces: "/v1/tickets/7" gives "", "v1", "tickets" and "7",
// and a trailing slash adds another empty one. The views point into `path`, so its text must
// outlive them.
std::vector<std::string_view> segmentsOf(std::string_view path) {
    std::vector<std::string_view> segments;
    for (std::size_t slash; (slash = path.find('/')) != std::string_view::npos; path.remove_prefix(slash + 1))
        segments.push_back(path.substr(0, slash));
    segments.push_back(path);
    return segments;
}

/// What stands at the pattern's stars, when the path has the pattern's shape.
std::optional<std::vector<std::string>> match(std::string_view pattern, std::string_view path) {
    const auto wanted = segmentsOf(pattern), given = segmentsOf(path);
    if (!std::ranges::equal(wanted, given, [](auto want, auto segment) { return want == "*" || want == segment; }))
        return std::nullopt;
    std::vector<std::string> names;
    // Keeps the order of the stars, which the handlers index by: for a document, names[0] is the
    // collection and names[1] the id.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i] == "*") names.push_back(checkedName(given[i], "an id"));
    return names;
}

Api::Response ok(const Json& json) { return {Status::Ok, json.dump()}; }

// Checks that `user` may change the document, and hands back its collection. The operator's
// collections are refused before ids are compared, so an id equal to the user's own opens nothing
// there. Elsewhere a document's id is its owner's id: user "a1" may change "users2/a1" but not
// "users2/b2".
const Collection& writable(const std::string& name, const std::string& id, const std::string& user) {
    const Collection& collection = collectionNamed(name);
    if (collection.writer == Collection::Writer::Operator)
        throw Refusal(Status::Forbidden, "only the operator changes this document");
    if (id != user) throw Refusal(Status::Forbidden, "only its owner changes this document");
    return collection;
}

} // namespace

Api::Api(Database& database, const Clock& now)
    : database_(database), now_(now), accounts_(database, now), documents_(database), releases_(database),
      tickets_(database, now) {}

// Only a Refusal's own words reach the client. Other failures are logged in full and answered with
// a fixed reason.
Api::Response Api::answer(const Request& request) {
    try {
        return route(request);
    } catch (const Refusal& error) {
        return refusal(error.status, error.what());
    } catch (const DatabaseError& error) {
        log::error("the database failed: {}", error.what());
        return refusal(Status::Unavailable, "the database is unavailable");
    } catch (const std::exception& error) {
        log::error("a request failed: {}", error.what());
        return refusal(Status::InternalError, "the request failed");
    }
}

Api::Response Api::refusal(Status status, const std::string& reason) {
    return {status, Json{{"error", reason}}.dump()};
}

Api::Response Api::route(const Request& request) {
    enum Access { Anyone, SignedIn };
    struct Route {
        std::string_view method;
        std::string_view pattern;
        Access access;
        Response (Api::*handler)(const Call&);
    };
    // The first match wins. No two of these routes share both a method and a path, so their order
    // is free until one is added that overlaps.
    static constexpr Route routes[] = {
        {"GET", "/health", Anyone, &Api::health},
        {"GET", "/api/ip", Anyone, &Api::time},
        {"POST", "/v1/challenges", Anyone, &Api::newChallenge},
        {"POST", "/v1/sessions", Anyone, &Api::signIn},
        {"GET", "/v1/documents/*/*", SignedIn, &Api::readDocument},
        {"PUT", "/v1/documents/*/*", SignedIn, &Api::writeDocument},
        {"DELETE", "/v1/documents/*/*", SignedIn, &Api::deleteDocument},
        {"POST", "/v1/queries/*", SignedIn, &Api::queryDocuments},
        {"GET", "/v1/release", Anyone, &Api::latestRelease},
        {"GET", "/v1/release/*", Anyone, &Api::downloadRelease},
        {"POST", "/v1/tickets", SignedIn, &Api::createTicket},
        {"GET", "/v1/tickets/*", SignedIn, &Api::pollTicket},
        {"DELETE", "/v1/tickets/*", SignedIn, &Api::deleteTicket},
    };

    // Comes before the search, so an oversized body is refused on an unknown path as well. Exactly
    // 16384 bytes still pass.
    if (request.body.size() > maxBodySize) throw Refusal(Status::TooLarge, "the body is too large");
    for (const Route& route : routes) {
        // A known path with the wrong method falls through to the same NotFound as an unknown
        // path.
        if (route.method != request.method) continue;
        if (auto names = match(route.pattern, request.path)) {
            // On an open route the token is not looked at, so a stale one does no harm there.
            std::string user = route.access == SignedIn ? accounts_.userOf(request.token) : "";
            return (this->*route.handler)({std::move(user), std::move(*names), request});
        }
    }
    throw Refusal(Status::NotFound, "there is no such request");
}

Api::Response Api::health(const Call&) {
    // The value is dropped. The query is there to reach the database: if that throws a
    // DatabaseError, answer() reports Unavailable.
    database_.selectValue<std::string>("SELECT id FROM settings");
    return {};
}

Api::Response Api::time(const Call&) {
    const std::int64_t now = now_();
    // Splits milliseconds into seconds and a padded rest: 61005 gives 61 and 5, so the time reads
    // 00:01:01.005.
    const std::string text = fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}+00:00", fmt::gmtime(now / 1000), now % 1000);
    return ok({{"datetime", text}, {"utc_datetime", text}});
}

Api::Response Api::newChallenge(const Call&) { return ok({{"challenge", accounts_.newChallenge()}}); }

Api::Response Api::signIn(const Call& call) {
    const Json body = parseObject(call.request.body);
    const auto session =
        accounts_.signIn(textField(body, "publicKey"), textField(body, "challenge"), textField(body, "signature"));
    return ok({{"userId", session.userId}, {"token", session.token}});
}

// Any signed-in user may read any document, as call.user is not compared. The stored JSON text
// goes into the answer unparsed.
Api::Response Api::readDocument(const Call& call) {
    // Absence is a 200 of its own. A proxy's stray 404 read as "no profile" would get a player's profile overwritten.
    const auto document = documents_.read(collectionNamed(call.names[0]), call.names[1]);
    return {Status::Ok, R"({"document":)" + document.value_or("null") + '}'};
}

Api::Response Api::writeDocument(const Call& call) {
    // Permission is settled before the body is parsed, so a stranger's request is refused whatever
    // it carries.
    const Collection& collection = writable(call.names[0], call.names[1], call.user);
    documents_.write(collection, call.names[1], parseObject(call.request.body), call.request.stamp);
    return {};
}

Api::Response Api::deleteDocument(const Call& call) {
    // One that does not exist is already deleted, whoever asks.
    if (!documents_.read(collectionNamed(call.names[0]), call.names[1])) return {};
    documents_.remove(writable(call.names[0], call.names[1], call.user), call.names[1]);
    return {};
}

Api::Response Api::queryDocuments(const Call& call) {
    const Collection& collection = collectionNamed(call.names[0]);
    return {Status::Ok, R"({"documents":)" + documents_.query(collection, parseObject(call.request.body)) + '}'};
}

Api::Response Api::latestRelease(const Call&) {
    // Stays null when there is no release, and the client then reads {"release":null} with status
    // Ok.
    Json json;
    if (const auto release = releases_.latest())
        json = {{"version", release->version},
                {"size", release->size},
                {"digest", release->digest},
                {"signature", release->signature}};
    return ok({{"release", json}});
}

Api::Response Api::downloadRelease(const Call& call) {
    const auto release = releases_.latest();
    // The digest in the path must be that of the latest release, so a client that learnt of an
    // older one is refused and has to ask again.
    if (!release || release->digest != call.names[0]) throw Refusal(Status::NotFound, "this release is not on offer");
    // The digest is copied because `release` ends with this method, while the reader is called
    // later. It also holds `this`, so the Api must outlive the response.
    return {.file = [this, digest = release->digest](std::int64_t start) { return releases_.readFrom(digest, start); },
            .fileSize = release->size};
}

Api::Response Api::createTicket(const Call& call) {
    const Json body = parseObject(call.request.body);
    return ok({{"id", tickets_.create(call.user, call.request.client, textField(body, "environment"),
                                      textField(body, "queue"))}});
}

Api::Response Api::pollTicket(const Call& call) { return ok(tickets_.poll(call.user, call.names[0])); }

Api::Response Api::deleteTicket(const Call& call) {
    tickets_.remove(call.user, call.names[0]);
    return {};
}

} // namespace toehold::services
