/*
 * Keeps a player's place in matchmaking as a row of the `tickets` table, so the database is all
 * that the calls share. `create` adds a row in the state 'waiting', `poll` keeps it alive and
 * turns its state into an answer, and `remove` deletes it. The last two go through `requireOwner`
 * first, which refuses an expired ticket and another player's.
 */
#include "services/tickets.h"

#include "services/database.h"
#include "signing/signing.h"

#include <nlohmann/json.hpp>

namespace toehold::services {

std::string Tickets::create(const std::string& user, const std::string& client, const std::string& environment,
                            const std::string& queue) {
    // Every queue gets servers of its own, so made-up queues could use them all up.
    if (environment != "production" && environment != "development")
        throw Refusal(Status::BadRequest, R"("environment" must be "production" or "development")");
    if (queue != "default-queue") throw Refusal(Status::NotFound, "there is no such queue");

    std::string id = randomHex(16);
    bool isRoom = true;
    database_.transaction([&](Sql& sql) {
        // Counted while no other instance seats or adds a ticket. A player's own earlier ticket gives way to this one.
        isRoom = client.empty() ||
                 sql.selectValue<std::int64_t>("SELECT COUNT(*) FROM tickets WHERE client = ? AND user_id <> ?",
                                               {client, user}) < seatsPerMatch;
        // Leaving before the DELETE means that a refused player keeps the earlier ticket. With 7
        // tickets of other players at the address this one becomes the eighth; with 8 it is
        // refused.
        if (!isRoom) return;
        sql.execute("DELETE FROM tickets WHERE user_id = ?", {user});
        // `polled` starts as the time of creation, so the ticket has its full life before the
        // first poll.
        sql.execute("INSERT INTO tickets (id, user_id, client, queue, state, created, polled) "
                    "VALUES (?, ?, ?, ?, 'waiting', ?, ?)",
                    {id, user, client, environment + '/' + queue, now_(), now_()});
    });
    if (!isRoom) throw Refusal(Status::TooManyRequests, "this address holds as many tickets as a match has seats");
    return id;
}

Json Tickets::poll(const std::string& user, const std::string& id) {
    requireOwner(user, id);
    // Runs before the SELECT, so that a ticket found 'admitted' is answered with its pass in this
    // same poll. One admitted between the two statements reads as in progress until the next poll.
    database_.execute("UPDATE tickets SET polled = ?, state = CASE state WHEN 'admitted' THEN 'told' ELSE state END "
                      "WHERE id = ?",
                      {now_(), id});
    for (const auto& [state, address, port, pass, created] :
         database_.select<std::string, std::string, std::int64_t, std::string, std::int64_t>(
             "SELECT state, address, port, pass, created FROM tickets WHERE id = ?", {id})) {
        if (state == "told")
            return {{"status", "Found"}, {"message", ""}, {"address", address}, {"port", port}, {"pass", pass}};
        if (state == "timeout") return {{"status", "Timeout"}, {"message", "every match server is busy"}};
        if (state == "failed") return {{"status", "Failed"}, {"message", "the match server did not start"}};
        if (state == "waiting" && created <= now_() - inMilliseconds(seatingTime))
            return {{"status", "InProgress"}, {"message", "every match server is busy"}, {"full", true}};
    }
    return {{"status", "InProgress"}, {"message", "looking for a match"}};
}

void Tickets::remove(const std::string& user, const std::string& id) {
    requireOwner(user, id);
    database_.execute("DELETE FROM tickets WHERE id = ?", {id});
}

void Tickets::requireOwner(const std::string& user, const std::string& id) {
    // A ticket last polled exactly `life` ago is already expired, even if its row still exists.
    const auto owner = database_.selectValue<std::string>("SELECT user_id FROM tickets WHERE id = ? AND polled > ?",
                                                          {id, now_() - inMilliseconds(life)});
    if (!owner) throw Refusal(Status::NotFound, "the ticket is unknown or expired");
    if (*owner != user) throw Refusal(Status::Forbidden, "this is another player's ticket");
}

} // namespace toehold::services
