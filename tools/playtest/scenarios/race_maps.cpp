/*
 * Races on a map named in the arguments, mostly with server and client in this one process.
 * startAlone() sets the match up and returns the route, which raceToTheTop() then follows to the
 * finish, with or without deliberate errors. One scenario stops before the lucky pads to wait for
 * the bear instead, and the duel uses a RaceMeeting with a rival on a separate match server.
 */
#include "data/data.h"
#include "multiplayer/match_server.h"
#include "multiplayer/multiplayer_handler.h"
#include "net/network_manager.h"
#include "playtest/race/race_meeting.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

/// One process is both server and client, so it runs as fast as it can. Returns the route by the way in the arguments.
Route startAlone(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    test.check(!arguments.empty(), "the name of a race map");
    test.launch({.scene = "MultiplayerLobby"});
    NetworkManager& network = *NetworkManager::instance;
    MatchServer& match = *network.get<MatchServer>();
    // The map and the number of seats are set before startServer(), so that the match opens with
    // them. One seat lets it start without anybody else.
    match.map = arguments[0];
    match.seats = 1;
    // Port 0 lets the system pick a free one, and the client then reads the real number from the
    // running server.
    network.port = 0;
    network.startServer();
    network.startClient({.port = network.server.port()});
    test.waitInRealTime("the connection", [&] { return network.client.isStarted(); });
    test.waitFor(
        "the start", [&] { return test.isShown("Gameplay") && Climber::isStanding(); }, 60);
    // The index comes from the handler and is looked up in the data table, to make sure that it
    // leads back to the map asked for.
    const int listed = MultiplayerHandler::instance->MapIndexOnData;
    test.checkEqual(DATA::Instance()->multiplayerscenedata.at(static_cast<size_t>(listed)).scenename, arguments[0],
                    "the map whose prizes its hub pays");
    test.wait(0.5f);
    test.shot("start");
    // The second argument is the number of the way to take at forks, and 0 if it is left out.
    // std::stoul throws if it isn't a number.
    return findRoute(nullptr, "", arguments.size() > 1 ? std::stoul(arguments[1]) : 0);
}

// The route is taken by value because its last waypoint is removed here.
void raceToTheTop(Autopilot& pilot, Route route) {
    Playtest& test = pilot.test();
    const float start = now();
    const auto hasFinished = [&] { return test.isShown("Result"); };
    // Read before pop_back(). The last waypoint lies past the line, so the character is steered
    // towards it until the result shows, instead of having to arrive.
    const Vec3 beyondTheLine = route.back()->object().position();
    route.pop_back();
    pilot.follow(route);
    test.check(pilot.steerUntil([&] { return pilot.towards(beyondTheLine); }, hasFinished, 30), "to finish");
    log::info("finished in {:.0f} s, with {} missed moves", now() - start, pilot.retries());
    test.wait(1);
    test.shot("podium");
}

void playCleanly(Playtest& test) {
    const Route route = startAlone(test);
    Autopilot pilot(test);
    raceToTheTop(pilot, route);
}

void playSloppily(Playtest& test) {
    const Route route = startAlone(test);
    Autopilot pilot(test);
    // Presses may come late and the aim may be off, so moves will be missed; the 30 retries leave
    // room for that.
    pilot.errors = {.latestPress = 0.1f, .worstAim = 10};
    pilot.mostRetries = 30;
    raceToTheTop(pilot, route);
}

void dawdleAtThePads(Playtest& test) {
    Route route = startAlone(test);
    const auto bounce = std::ranges::find(route, "lucky-bounce", &Waypoint::move);
    test.check(bounce != route.end(), "this way to lead over the lucky pads");
    // Drops the bounce itself too, so that the autopilot stops in front of the pads.
    route.erase(bounce, route.end());

    Autopilot pilot(test);
    pilot.follow(route);
    test.check(pilot.restUntil(Climber::isStunned, 90), "the bear to strike");
    test.shot("bear");
}

void duel(Playtest& test) {
    RaceMeeting race(test, 1, {"server:--seats=2", "server:--lobby-time=120"});
    race.together("queue");
    race.me.awaitMap();
    test.wait(0.5f);
    test.shot("lobby");
    race.together("awaitStart");

    // The rival is given way 1 while this client climbs by the default way, both at once.
    race.rivals.order("climb", "1");
    race.me.climb();
    race.rivals.await();
    // The rival has reached the top but hasn't been told to finish, which leaves the first prize
    // to this client.
    race.me.finish();
    test.waitInRealTime("the first prize", [&] { return race.me.takings().ends_with("1 wins"); });
    test.checkEqual(race.me.takings(),
                    fmt::format("{} coins, 1 wins", MultiplayerHandler::instance->GetRewardAmount(0)),
                    "the winner's takings");
    // Asked only after the winner's takings are checked, so that the order of the two winners is
    // settled.
    race.rivals[0].ask("finish");
    test.waitInRealTime("the rival's finish", [] { return MultiplayerHandler::instance->winners.size() == 2; });
}

const bool registered =
    registerScenario({"race-route", "MAP [WAY]: races alone, by that way of every fork", playCleanly}) &&
    registerScenario({"race-route-sloppy", "MAP [WAY]: the same with late presses and poor aim", playSloppily}) &&
    registerScenario({"race-bear", "MAP WAY: waits at the lucky pads until the bear comes", dawdleAtThePads}) &&
    registerScenario({"race-duel", "MAP: two players take different ways up, on a match server", duel});

} // namespace
} // namespace toehold::playtest
