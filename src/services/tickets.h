#pragma once

#include "services/clock.h"
#include "services/input.h"

namespace toehold::services {

class Database;

/// The players' side of matchmaking; Matchmaker is the other. A ticket's state moves through:
///
///     waiting   no seat yet
///     seated    has a seat in a match, whose server has not been told
///     admitted  the server expects the ticket's pass
///     told      the player has the pass; the ticket now only holds the seat
///
/// or ends as `timeout` (no room in time) or `failed` (the server did not start).
class Tickets {
public:
    /// A ticket lives this long after its last poll.
    static constexpr std::chrono::seconds life{15};
    /// Every instance tries to seat a waiting ticket several times a second, so one that still waits after this long
    /// has found every match server busy.
    static constexpr std::chrono::seconds seatingTime{3};
    /// Players in one match. An account costs nothing, so one client address holds no more tickets at once, whether
    /// they wait or hold seats: it can fill one match, never keep others out of every match.
    static constexpr int seatsPerMatch = 8;

    Tickets(Database& database, Clock now) : database_(database), now_(std::move(now)) {}

    /// Replaces the player's earlier ticket, and returns the new one's id. `client` is the address that asks, or empty
    /// for one that is not limited.
    std::string create(const std::string& user, const std::string& client, const std::string& environment,
                       const std::string& queue);
    /// {"status", "message"}, and with the status "Found" also "address", "port" and "pass". While every match server
    /// is busy, the status "InProgress" comes with "full": true, and the ticket keeps its place.
    Json poll(const std::string& user, const std::string& id);
    void remove(const std::string& user, const std::string& id);

private:
    void requireOwner(const std::string& user, const std::string& id);

    Database& database_;
    Clock now_;
};

} // namespace toehold::services
