#pragma once

#include "services/clock.h"
#include "services/match_server.h"
#include "services/tickets.h"

#include <memory>

namespace toehold::services {

class Database;
class Sql;

/// Seats waiting tickets in the open lobbies of all instances, and runs this instance's match servers.
/// Only the instance that started a server can speak to it, so each admits the tickets seated in its own.
class Matchmaker {
public:
    struct Settings {
        std::filesystem::path program;    ///< toehold-server
        std::vector<std::string> options; ///< passed on to every server
        std::string listenHost = "127.0.0.1";
        std::string address; ///< where players reach the servers; empty: where they reach the services
        int firstPort = 0;   ///< of `maxServers` ports in a row; 0: any free ports
        int maxServers = 16; ///< on this instance
        int seats = Tickets::seatsPerMatch;
    };

    /// A ticket that finds no room for this long times out, and a server that takes this long to start has failed.
    static constexpr std::chrono::seconds patience{60};
    /// A match whose instance has given no sign of life for this long is forgotten.
    static constexpr std::chrono::seconds lease{20};

    Matchmaker(Database& database, Clock now, Settings settings);
    /// Ends this instance's matches.
    ~Matchmaker();

    /// One round of work; call it several times a second, from one thread. Throws DatabaseError.
    void step();

private:
    struct Match {
        std::string id;
        std::int64_t started;
        std::int64_t renewed; ///< when the database last heard of it
        std::unique_ptr<MatchServer> server;
        bool lobbyOpen = true; ///< as the database has it
    };

    /// False when the match is over.
    bool tend(Match& match);
    void admitSeated(Match& match);
    void forget(Sql& sql, const std::string& matchId);
    void seatWaiting(Sql& sql);
    /// Logs when players begin to wait for room here, and when they no longer do.
    void noteRoom(bool found);
    /// Returns the new match's id.
    std::string startMatch(Sql& sql, const std::string& queue);
    int unusedPort() const;

    Database& database_;
    Clock now_;
    Settings settings_;
    std::vector<Match> matches_;
    bool full_ = false; ///< the last waiting ticket found no room here, which has been logged
};

} // namespace toehold::services
