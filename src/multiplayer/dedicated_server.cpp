/*
 * Sets the current world up as a match server and drives it. The constructor checks the map, opens
 * the lobby, configures the match and starts to listen. run then steps the world up to 30 times a
 * second until the world quits or, on a managed server, the link closes.
 */
#include "multiplayer/dedicated_server.h"

#include "data/data.h"
#include "graphics/unseen.h"
#include "net/network_manager.h"
#include "scene/scenes.h"

#include <thread>

namespace toehold {

namespace {
constexpr std::chrono::microseconds tick{1'000'000 / 30};
}

DedicatedServer::DedicatedServer(const Options& options) {
    const auto& maps = DATA::Instance()->multiplayerscenedata;
    if (!options.map.empty() && std::ranges::count(maps, options.map, &DATA::_multiplayerScenedata::scenename) == 0)
        throw std::invalid_argument("there is no race map \"" + options.map + "\"");

    world().system<Unseen>();
    world().spawn(Template::named("services/sound")); // the hubs expect it; with no output it stays silent
    scenes().open("MultiplayerLobby");

    NetworkManager& network = *NetworkManager::instance;
    MatchServer& match = *network.get<MatchServer>();
    // The match gets its settings before the server starts, so the first client already meets
    // them.
    match.dedicated = true;
    match.limits = options.limits;
    match.seats = options.seats;
    match.map = options.map;
    network.server.start(options.at, options.patience.value_or(network.patience));
    log::info("listening on {}:{}", options.at.host, network.server.port());
    // Made last, because it needs the port that the server really listens on.
    if (options.managed) link_.emplace(match, network.server.port());
}

void DedicatedServer::run() {
    using Clock = std::chrono::steady_clock;
    for (auto last = Clock::now(); !world().isQuitting() && (!link_ || link_->isOpen());) {
        std::this_thread::sleep_until(last + tick);
        const auto now = Clock::now();
        // Each step gets the real time since the last one. After a step that took 50 ms the next
        // follows at once and covers those 50 ms, so the game keeps pace with the clock.
        world().step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

} // namespace toehold
