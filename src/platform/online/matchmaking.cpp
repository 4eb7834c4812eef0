/*
 * Creates, polls and deletes matchmaking tickets through the player's account, and translates the
 * services' JSON into a MatchAssignment. The caller keeps the ticket id from createTicket() and
 * passes it to the other two calls.
 */
#include "online/matchmaking.h"

#include "core/log.h"
#include "online/account.h"
#include "online/services_link.h"

#include <nlohmann/json.hpp>

namespace toehold {

using nlohmann::json;
using Status = MatchAssignment::Status;

namespace {

constexpr int notFound = 404;

std::optional<MatchAssignment> assignmentOf(const json& body, const std::string& servicesHost) {
    // The status is matched by its name, so a missing or unknown one ends the loop and yields an
    // empty optional.
    for (const Status status : {Status::Timeout, Status::Failed, Status::InProgress, Status::Found}) {
        if (body.value("status", "") != nameOf(status)) continue;
        MatchAssignment assignment{status, body.value("message", ""), body.value("address", "")};
        // Without an address of its own, the match is taken to be on the services' host.
        if (assignment.address.empty()) assignment.address = servicesHost;
        if (const auto port = body.find("port"); port != body.end()) {
            // A port of 70000 or "7777" in quotes is logged and left empty, while the rest of the
            // assignment is still used.
            if (port->is_number_integer() && *port >= 1 && *port <= 65535) assignment.port = port->get<int>();
            else log::warn("the services named no port but {}", port->dump());
        }
        assignment.pass = body.value("pass", "");
        assignment.full = body.value("full", false);
        return assignment;
    }
    return std::nullopt;
}

} // namespace

const char* nameOf(Status status) {
    constexpr const char* names[] = {"Timeout", "Failed", "InProgress", "Found"};
    // The enum starts at 1, so Timeout is names[0]; the table must keep the order of the enum.
    return names[static_cast<int>(status) - 1];
}

Answer<std::string> Matchmaking::createTicket(std::string queue) {
    json request;
    request["queue"] = queue;
    request["environment"] = environment;
    const auto response = co_await account_.send("POST", "/v1/tickets", request.dump());
    co_return json::parse(*response).at("id").get<std::string>();
}

Answer<std::optional<MatchAssignment>> Matchmaking::ticketStatus(std::string id) {
    const auto response = co_await account_.send("GET", "/v1/tickets/" + id);
    // Checked before *response, which would throw for a 404 and turn an expired ticket into a
    // failed request.
    if (response.status == notFound)
        co_return std::optional(MatchAssignment{Status::Timeout, "the ticket has expired"});
    co_return assignmentOf(json::parse(*response), link_.host());
}

Answer<Done> Matchmaking::deleteTicket(std::string id) {
    co_return succeeded(co_await account_.send("DELETE", "/v1/tickets/" + id));
}

} // namespace toehold
