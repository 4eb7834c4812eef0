#include "multiplayer/matchmaker_link.h"

#include "multiplayer/match_server.h"

#include <csignal>

namespace toehold {

MatchmakerLink::MatchmakerLink(MatchServer& server, int port) {
    std::signal(SIGPIPE, SIG_IGN);
    server.redeemPass = [this](const std::string& pass) { return redeem(pass); };
    server.seatFreed.subscribe(this, [](const std::string& pass) { printLine("left " + pass); });
    server.lobbyClosed.subscribe(this, [] { printLine("closed"); });
    printLine(fmt::format("listening {}", port));
}

bool MatchmakerLink::redeem(const std::string& pass) {
    constexpr std::string_view admit = "admit ";
    while (const auto line = input_.next())
        if (line->starts_with(admit)) passes_.insert(line->substr(admit.size()));
    return passes_.erase(pass) > 0;
}

} // namespace toehold
