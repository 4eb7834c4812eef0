/*
 * Lets the services that started a match server decide who enters: hear() stores the passes they
 * announce, both admission checks call it first, and departures and the closing of the lobby are
 * printed back.
 */
#include "multiplayer/matchmaker_link.h"

#include "multiplayer/match_server.h"
#include "net/pass_proof.h"

#include <csignal>
#include <ranges>

namespace toehold {

MatchmakerLink::MatchmakerLink(MatchServer& server, int port) {
    // A write to a closed pipe would otherwise end the process.
    std::signal(SIGPIPE, SIG_IGN);
    server.admitOnly([this](const std::string& pass) { return redeem(pass); },
                     [this](std::uint32_t proof) { return expects(proof); });
    server.seatFreed.subscribe(this, [](const std::string& pass) { printLine("left " + pass); });
    server.lobbyClosed.subscribe(this, [] { printLine("closed"); });
    printLine(fmt::format("listening {}", port));
}

void MatchmakerLink::hear() {
    constexpr std::string_view admit = "admit ";
    while (const auto line = input_.next())
        if (line->starts_with(admit)) {
            const std::string pass = line->substr(admit.size());
            passes_.emplace(pass, net::proofOf(pass));
        }
}

bool MatchmakerLink::redeem(const std::string& pass) {
    hear();
    // Erasing uses the pass up, unlike expects(), which leaves it in place for this step.
    return passes_.erase(pass) > 0;
}

bool MatchmakerLink::expects(std::uint32_t proof) {
    hear();
    return std::ranges::count(passes_ | std::views::values, proof) > 0;
}

} // namespace toehold
