/*
 * Seats waiting tickets in matches and runs the server processes for them. Instances that share a
 * database meet in its tables: matches_ holds only this instance's servers, while the matches
 * table lists those of all, each under a lease. A step tends the own servers, clears what has
 * expired and then seats players. A ticket goes from waiting to seated, and to admitted once its
 * server has been sent a pass; if the match falls through before the player is told, it goes back
 * to waiting.
 */
#include "services/matchmaker.h"

#include "core/log.h"
#include "services/database.h"
#include "services/tickets.h"
#include "signing/signing.h"

#include <algorithm>
#include <system_error>

namespace toehold::services {

namespace {

/// Players who have not yet heard of their match look for another.
void requeueUntold(Sql& sql, const std::string& matchId) {
    sql.execute("UPDATE tickets SET state = 'waiting', match_id = '', pass = '' "
                "WHERE match_id = ? AND state IN ('seated', 'admitted')",
                {matchId});
}

} // namespace

Matchmaker::Matchmaker(Database& database, Clock now, Settings settings)
    : database_(database), now_(std::move(now)), settings_(std::move(settings)) {}

Matchmaker::~Matchmaker() {
    try {
        // Unlisting the matches keeps other instances from seating players in them. An exception
        // must not leave a destructor, hence the catch.
        for (const Match& match : matches_) database_.transaction([&](Sql& sql) { forget(sql, match.id); });
    } catch (const DatabaseError& error) {
        log::warn("the matches stay listed until their leases end: {}", error.what());
    }
}

void Matchmaker::step() {
    // A match that tend gives up is erased, and its server object goes with it.
    for (auto match = matches_.begin(); match != matches_.end();)
        match = tend(*match) ? match + 1 : matches_.erase(match);

    // An idle instance only reads.
    const std::int64_t now = now_(), lastPoll = now - inMilliseconds(Tickets::life);
    if (!database_.selectValue<std::string>(
            "SELECT id FROM tickets WHERE state = 'waiting' OR (state <> 'told' AND polled <= ?) "
            "UNION ALL SELECT id FROM matches WHERE expires <= ? LIMIT 1",
            {lastPoll, now}))
        return;
    // Transactions exclude each other across instances, so this one is entered only when the read
    // found work. Rows may have changed since, so the conditions are tested again inside.
    database_.transaction([&](Sql& sql) {
        sql.execute("DELETE FROM tickets WHERE state <> 'told' AND polled <= ?", {lastPoll});
        // Done before seating, so players requeued from an expired match can get a seat in the
        // same step.
        for (const auto& [id] : sql.select<std::string>("SELECT id FROM matches WHERE expires <= ?", {now}))
            forget(sql, id);
        seatWaiting(sql);
    });
}

bool Matchmaker::tend(Match& match) {
    MatchServer& server = *match.server;
    const bool ended = server.hasEnded(); // asked first, so that its last words are heard
    // Deleting the ticket is what frees the seat, because seats are counted by tickets.
    for (const std::string& pass : server.listen())
        database_.execute("DELETE FROM tickets WHERE match_id = ? AND pass = ?", {match.id, pass});

    // Read after listen, which may just have changed the stage.
    const bool starting = server.stage() == MatchServer::Stage::Starting;
    if (ended || (starting && now_() - match.started > inMilliseconds(patience))) {
        database_.transaction([&](Sql& sql) {
            // Clearing match_id first hides these tickets from forget, which would otherwise send
            // them back to waiting.
            if (starting)
                sql.execute("UPDATE tickets SET state = 'failed', match_id = '' WHERE match_id = ?", {match.id});
            forget(sql, match.id);
        });
        log::info("match {} {}", match.id, starting ? "did not start" : "has ended");
        return false;
    }

    if (match.lobbyOpen && server.stage() == MatchServer::Stage::Racing) {
        database_.transaction([&](Sql& sql) {
            sql.execute("UPDATE matches SET lobby_open = 0 WHERE id = ?", {match.id});
            requeueUntold(sql, match.id);
        });
        // Set only after the transaction succeeded, so that a failed one is tried again in the
        // next step.
        match.lobbyOpen = false;
    }
    // Renews well before the end: a lease of 60 seconds would be renewed once more than 15 have
    // passed, which leaves time for further tries.
    if (now_() - match.renewed > inMilliseconds(lease) / 4) {
        database_.execute("UPDATE matches SET expires = ? WHERE id = ?", {now_() + inMilliseconds(lease), match.id});
        match.renewed = now_();
    }
    if (server.stage() == MatchServer::Stage::Lobby) admitSeated(match);
    return true;
}

void Matchmaker::admitSeated(Match& match) {
    for (const auto& [ticket] :
         database_.select<std::string>("SELECT id FROM tickets WHERE match_id = ? AND state = 'seated'", {match.id})) {
        // The server hears of the pass before the player can.
        const std::string pass = randomHex(16);
        // If the server cannot be written to, the ticket stays seated and the next step tries
        // again with a new pass. The match is tested again because the ticket may have been moved
        // since the select.
        if (match.server->admit(pass))
            database_.execute("UPDATE tickets SET state = 'admitted', address = ?, port = ?, pass = ? "
                              "WHERE id = ? AND match_id = ?",
                              {settings_.address, std::int64_t{match.server->port()}, pass, ticket, match.id});
    }
}

// The order matters: requeued tickets lose their match_id, so the delete that follows reaches only
// the others.
void Matchmaker::forget(Sql& sql, const std::string& matchId) {
    requeueUntold(sql, matchId);
    sql.execute("DELETE FROM tickets WHERE match_id = ?", {matchId});
    sql.execute("DELETE FROM matches WHERE id = ?", {matchId});
}

// Must run inside a transaction, or two instances could both give away the last free seat.
void Matchmaker::seatWaiting(Sql& sql) {
    for (const auto& [ticket, queue, created] : sql.select<std::string, std::string, std::int64_t>(
             "SELECT id, queue, created FROM tickets WHERE state = 'waiting' ORDER BY created, id LIMIT 256")) {
        // Each seat given is written before the next ticket is looked at, so the count is current.
        // With 4 seats, a match with 3 tickets is found and one with 4 is passed over.
        auto match = sql.selectValue<std::string>(
            "SELECT id FROM matches WHERE queue = ? AND lobby_open = 1 "
            "AND (SELECT COUNT(*) FROM tickets WHERE match_id = matches.id) < ? ORDER BY created, id LIMIT 1",
            {queue, std::int64_t{settings_.seats}});
        try {
            if (!match && std::ssize(matches_) < settings_.maxServers) match = startMatch(sql, queue);
        } catch (const std::system_error& error) {
            log::error("{}", error.what());
            // Only this ticket fails; the program could not start, so no match was recorded.
            sql.execute("UPDATE tickets SET state = 'failed' WHERE id = ?", {ticket});
            continue;
        }
        if (match) sql.execute("UPDATE tickets SET state = 'seated', match_id = ? WHERE id = ?", {*match, ticket});
        else if (now_() - created > inMilliseconds(patience))
            sql.execute("UPDATE tickets SET state = 'timeout' WHERE id = ?", {ticket});
        noteRoom(match.has_value());
    }
}

void Matchmaker::noteRoom(bool found) {
    // Returns when nothing has changed, so a long shortage is logged once and not for each ticket.
    if (found == !full_) return;
    full_ = !found;
    if (full_)
        log::warn("every match server is busy, and players wait: this instance runs {} of its --max-servers {}, and "
                  "no lobby has a free seat",
                  matches_.size(), settings_.maxServers);
    else log::info("a waiting player has found a seat again");
}

std::string Matchmaker::startMatch(Sql& sql, const std::string& queue) {
    // The process starts before the row is inserted, so a failed start leaves no match behind.
    Match match{
        randomHex(8), now_(), now_(),
        std::make_unique<MatchServer>(settings_.program, settings_.listenHost, unusedPort(), settings_.options)};
    sql.execute("INSERT INTO matches (id, queue, lobby_open, created, expires) VALUES (?, ?, 1, ?, ?)",
                {match.id, queue, match.started, match.started + inMilliseconds(lease)});
    log::info("match {} starts", match.id);
    return matches_.emplace_back(std::move(match)).id;
}

int Matchmaker::unusedPort() const {
    int port = settings_.firstPort;
    // With a first port of 7000 and own matches on 7000 and 7001, this gives 7002. A first port of
    // 0 is passed on, and the server then chooses.
    while (port != 0 && std::ranges::any_of(matches_, [&](const Match& match) { return match.server->port() == port; }))
        ++port;
    return port;
}

} // namespace toehold::services
