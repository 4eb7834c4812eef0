/*
 * Plays whole multiplayer races in which this process is one client and the rivals carry out
 * orders. RaceMeeting ties them together: together() has everyone take a step, while order() sets
 * the rivals going so that this client can act meanwhile, and await() waits for them. The main
 * race goes from the lobby through chat, climb, finish and spectating to a second race without
 * rivals. The lossy one takes the same steps in short, with its match traffic sent through a
 * relay.
 */
#include "graphics/camera.h"
#include "multiplayer/network_player.h"
#include "multiplayer/spectator_mode_script.h"
#include "net/network_manager.h"
#include "playtest/race/lossy_relay.h"
#include "playtest/race/race_meeting.h"
#include "playtest/scenario.h"
#include "ui/label.h"

namespace toehold::playtest {
namespace {

void meetInTheLobby(Playtest& test, RaceMeeting& race) {
    race.together("queue");
    // Seven rivals and this client, so the meeting must have been made with exactly seven.
    test.waitInRealTime("a full lobby", [&] { return test.text("Waiting/Count") == "8/8"; });
    test.waitInRealTime("the server's countdown",
                        [&] { return test.text("Countdown").ends_with("<size=120>2 seconds"); });
    test.shot("lobby");
    race.me.awaitMap();
    test.wait(0.5f);
    test.shot("map");
    test.waitInRealTime("the loading panel", [&] { return test.isShown("SceneLoader/Loading"); });
    test.shot("loading");
}

void chat(Playtest& test, RaceMeeting& race) {
    race.me.say("Good luck, everyone!!!");
    // The rivals see the line under the name Ada, whereas this client sees its own line under ME.
    race.rivals.order("awaitChat", "Ada:</size></color> Good luck, everyone!");
    race.me.awaitChat("ME:</size></color> Good luck, everyone!");
    race.rivals[2].order("say", "<color=red>you too");
    // Tags in a name or a message have to arrive escaped, so that they are shown as typed and
    // don't colour the chat.
    race.me.awaitChat(escapeTags(race.rivals[2].name()) + ":</size></color> " + escapeTags("<color=red>you too"));
    race.rivals.await();
    test.wait(0.2f);
    test.shot("start");
}

/// The rivals have all stopped at the route's last waypoint but one, and must be seen there.
void checkRivalsAreAtTheLine(Playtest& test) {
    const Route route = findRoute();
    // Needs a route of at least two waypoints. The last one is left out because going there means
    // finishing.
    const Vec3 place = route[route.size() - 2]->object().position();
    test.waitInRealTime("the rivals to be seen near the finish", [&] {
        return std::ranges::all_of(world().findAll<NetworkPlayer>(), [&](const NetworkPlayer* player) {
            // This client's own player is passed over, as the check is about how the others appear
            // here.
            return player->isOwner() || distance(player->object().position(), place) < 2;
        });
    });
}

void spectate(Playtest& test, Hands& hands) {
    hands.tap("Result/Watch");
    test.wait(0.1f);
    const Handle<SpectatorModeScript> spectator = world().find<SpectatorModeScript>();
    // Looks the racer up anew on each call, because NextRacer changes the index. at() throws if
    // the index is out of range, and a negative one becomes huge in the cast and throws too.
    const auto watched = [&] {
        return spectator->players().at(static_cast<size_t>(spectator->currentSpectorID)).get();
    };
    const NetworkPlayer* first = watched();
    hands.tap("NextRacer");
    test.check(watched() != first && watched()->isActive && first->isActive, "to watch one racer and then another");
    test.wait(2);
    // The middle of the view is (0.5, 0.5) and z is the distance ahead of the camera. The point
    // looked for, one unit above the racer's position, must lie within 0.2 of the middle and less
    // than 10 ahead.
    const Vec3 inView = Camera::main()->worldToViewport(watched()->object().position() + axis::up);
    test.check(distance(Vec2(inView), Vec2(0.5f)) < 0.2f && inView.z > 0 && inView.z < 10, "the camera on that racer");
    test.shot("spectating");
}

// Expects the rivals to have been cleared and the first race to have been won, since it looks for
// a second win.
void raceAgainAlone(Playtest& test, RaceMeeting& race) {
    race.me.pilot().hands().tap("Result/Home");
    waitForHome(test);
    for (const char* step : {"queue", "awaitStart", "climb", "finish"}) race.me.obey(step, "");
    test.check(race.me.takings().ends_with("2 wins"), "a second win");
    test.waitInRealTime("the closing notice", [&] { return test.isShown("Notice") && !NetworkManager::instance; });
    test.check(test.text("Notice/Reason").find("Nobody is left") != std::string::npos, "the server's own notice");
    test.wait(0.5f);
    test.shot("notice");
    race.me.pilot().hands().tap("Notice/Home");
    waitForHome(test);
    test.waitInRealTime("both servers to end", [&] { return race.serverId() == 0; });
}

void playRace(Playtest& test) {
    // The rivals and this client make the eight players that the lobby and the player count are
    // checked against.
    RaceMeeting race(test, 7, {"server:--celebrate-time=1"});
    meetInTheLobby(test, race);
    race.together("awaitStart");
    test.waitFor("the count of players", [&] { return test.text("Gameplay/Players") == "8"; });
    chat(test, race);

    race.rivals.order("climb");
    test.wait(1.5f); // so that there is someone to see ahead
    const Route route = findRoute();
    // The first two waypoints are climbed apart from the rest so that the picture is taken in the
    // middle of the race. The second part stops short of the last waypoint, as the rivals do.
    race.me.pilot().follow({route.begin(), route.begin() + 2});
    test.shot("racing");
    race.me.pilot().follow({route.begin() + 2, route.end() - 1});
    race.rivals.await();
    checkRivalsAreAtTheLine(test);
    test.shot("finish-line");

    // The rivals are waiting at the line, so this client is sure to come first.
    race.me.finish();
    race.rivals.order("awaitChat", "First place</color>  <color=green>Ada!");
    test.wait(1);
    test.shot("first-place");
    spectate(test, race.me.pilot().hands());
    // Not before spectate() is done, which needs rivals who are still in the race to watch.
    race.rivals.order("finish");
    race.checkResults();
    test.wait(1);
    test.shot("podium");

    race.rivals.clear();
    raceAgainAlone(test, race);
}

void playLossyRace(Playtest& test) {
    // Declared before the race, which is given its address and port. Being destroyed in reverse
    // order, it also outlives the race that sends through it.
    const LossyRelay relay(test.options().seed);
    RaceMeeting race(test, 3,
                     {"server:--seats=4", "server:--lobby-time=120", fmt::format("--match-address={}", relay.address),
                      fmt::format("--first-match-port={}", relay.port())});
    for (const char* step : {"queue", "awaitStart", "climb"}) race.together(step);
    checkRivalsAreAtTheLine(test);
    race.together("finish");
    race.checkResults();
    log::info("the relay carried {} datagrams and lost {}", relay.carried(), relay.lost());
    // Shows that the traffic did take the way through the relay; a race that went round it would
    // lose nothing there.
    test.check(relay.lost() > 20, "the race to have gone through the relay");
}

const bool registered =
    registerScenario({"race", "[MAP]: eight players race, chat and spectate; one races again", playRace}) &&
    registerScenario({"race-lossy", "[MAP]: four players race over a slow line that loses datagrams", playLossyRace});

} // namespace
} // namespace toehold::playtest
