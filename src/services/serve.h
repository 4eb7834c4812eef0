#pragma once

#include "services/matchmaker.h"
#include "services/peer_limits.h"

namespace toehold::services {

struct ServeOptions {
    std::string host = "127.0.0.1";
    int port = 0; ///< 0: any free one
    PeerLimits::Settings limits;
    Matchmaker::Settings matchmaking;
    Clock clock = systemClock();
    /// Started by another program: report "listening PORT" on standard output, and end when standard input does.
    bool managed = false;
};

/// Runs one instance until it is interrupted or terminated. Call it before the process has other threads.
void serve(Database& database, const ServeOptions& options);

} // namespace toehold::services
