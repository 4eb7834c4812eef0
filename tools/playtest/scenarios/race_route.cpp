/*
 * Races alone on the map named in the arguments, to show that its waypoints can be followed to the
 * finish. The match is set up first and the server started before the client, which needs the
 * server's port. The autopilot then climbs by the chosen way, and the log gives the time taken and
 * the moves missed.
 */
#include "data/data.h"
#include "multiplayer/match_server.h"
#include "multiplayer/multiplayer_handler.h"
#include "net/network_manager.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

/// For whoever builds a race map: one process is both server and client, so it runs as fast as it can.
void play(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    test.check(!arguments.empty(), "the name of a race map");
    test.launch({.scene = "MultiplayerLobby"});
    NetworkManager& network = *NetworkManager::instance;
    MatchServer& match = *network.get<MatchServer>();
    // Has to be in place before the server starts below.
    match.map = arguments[0];
    match.seats = 1;
    // With 0 the system chooses a free port, which the client asks the server for.
    network.port = 0;
    network.startServer();
    network.startClient({.port = network.server.port()});
    test.waitInRealTime("the connection", [&] { return network.client.isStarted(); });
    test.waitFor(
        "the start", [&] { return test.isShown("Gameplay") && Climber::isStanding(); }, 60);

    test.shot("start");
    const MultiplayerHandler& hub = *MultiplayerHandler::instance;
    test.checkEqual(hub.data->multiplayerscenedata.at(static_cast<size_t>(hub.MapIndexOnData)).scenename, arguments[0],
                    "the map whose prizes the hub pays");

    Autopilot pilot(test);
    const float start = now();
    const auto hasFinished = [&] { return test.isShown("Result"); };
    // Without a second argument way 0 is taken.
    Route route = findRoute(nullptr, "", arguments.size() > 1 ? std::stoul(arguments[1]) : 0);
    const Vec3 beyondTheLine = route.back()->object().position();
    route.pop_back();
    pilot.follow(route);
    // The last waypoint is just something to steer at: the result panel ends the run, and 30 s
    // without it fails.
    test.check(pilot.steerUntil([&] { return pilot.towards(beyondTheLine); }, hasFinished, 30), "to finish");
    log::info("finished in {:.0f} s, with {} missed moves", now() - start, pilot.retries());
    test.wait(1);
    test.shot("podium");
}

const bool registered = registerScenario({"race-route", "MAP [WAY]: races alone, by that way of every fork", play});

} // namespace
} // namespace toehold::playtest
