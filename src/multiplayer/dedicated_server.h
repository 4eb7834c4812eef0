#pragma once

#include "multiplayer/match_server.h"
#include "multiplayer/matchmaker_link.h"
#include "net/transport.h"

#include <random>

namespace toehold {

/// Turns the current world into a match server: the game's own lobby and maps, with nobody at the controls.
class DedicatedServer {
public:
    struct Options {
        net::Endpoint at;
        bool managed = false; ///< started by the services; see `MatchmakerLink`
        std::string map;
        std::optional<int> seats;
        std::optional<float> patience; ///< seconds; in place of the network manager's own
        MatchServer::Limits limits;
        std::uint64_t seed = std::random_device()();
    };

    /// Throws when the port can't be had or the map is not one of the game's.
    explicit DedicatedServer(const Options& options);

    /// Steps the world in real time, asleep between ticks, until the match is over.
    void run();

private:
    std::optional<MatchmakerLink> link_;
};

} // namespace toehold
