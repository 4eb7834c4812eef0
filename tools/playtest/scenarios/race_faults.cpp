/*
 * Takes the other parties away from a race one at a time and checks what the remaining client is
 * shown. One rival is killed while loading, the next during the race, and last the server itself,
 * after which a notice must lead home. A second, separate meeting lets a lone player stand still
 * until the race times out.
 */
#include "multiplayer/multiplayer_handler.h"
#include "net/network_manager.h"
#include "playtest/race/race_meeting.h"
#include "playtest/scenario.h"

#include <csignal>

namespace toehold::playtest {
namespace {

void loseEveryoneInTurn(Playtest& test) {
    RaceMeeting race(test, 2, {"server:--seats=3", "server:--lobby-time=120", "server:--announce-time=0.5"});
    Rival &loader = race.rivals[0], &runner = race.rivals[1];
    race.together("queue");

    loader.order("awaitMap");
    // Frozen once it knows the map, the rival can't finish loading, so the others are still held
    // at the loading panel when it is killed.
    loader.order("freeze");
    test.waitInRealTime("the loading panel", [&] { return test.isShown("SceneLoader/Loading"); });
    test.check(test.text("Arrivals").ends_with("/3 player successfully connected :)"), "three to be loading");
    loader.await();
    loader.kill();
    race.me.awaitStart();
    runner.ask("awaitStart");
    // The total has to fall from 3 to 2 as well, or the race would go on waiting for the dead
    // player.
    test.checkEqual(test.text("Arrivals"), "2/2 player successfully connected :)", "the loading panel's last line");
    test.check(!test.isShown("SceneLoader/Loading"), "the loading panel to have gone");

    runner.kill();
    race.me.awaitChat(runner.name() + " <color=#FF6767>LEFT Game!");
    test.waitFor("the count of players to fall", [&] { return test.text("Gameplay/Players") == "1"; });
    test.shot("left");

    Hands& hands = race.me.pilot().hands();
    hands.tap("PauseButton");
    test.wait(0.5f);
    test.shot("pause");
    // Compared with the height after the respawn, which must be more than 5 greater.
    const float ground = Climber::position().y;
    hands.tap("Respawn");
    test.check(Climber::position().y > ground + 5, "to be put back above the start");

    const int server = race.serverId();
    // The test for a positive id comes first for good reason: kill() with 0 would signal the whole
    // process group, this process included.
    test.check(server > 0 && kill(server, SIGKILL) == 0, "a server to kill");
    test.waitInRealTime("the notice", [&] { return test.isShown("Notice") && !NetworkManager::instance; });
    test.checkEqual(test.text("Notice/Reason"), MultiplayerHandler::connectionLostNotice, "the notice");
    test.wait(0.5f);
    test.shot("connection-lost");
    hands.tap("Notice/Home");
    waitForHome(test);
}

void runOutOfTime(Playtest& test) {
    // No rivals and a single seat, so the race starts with this client alone and lasts 7 s.
    RaceMeeting race(test, 0, {"server:--seats=1", "server:--announce-time=0.5", "server:--race-time=7"});
    race.me.queue();
    // Nobody has finished, so the names between the two commas are empty.
    test.checkEqual(race.me.awaitPodium(), ",,", "the podium");
    test.checkEqual(test.text("Result/Rank"), "<color=red><size=120>Time out", "the result");
    test.check(!test.isShown("Result/Reward") && !test.isShown("Notice"), "neither a reward nor a notice");
    test.wait(0.5f);
    test.shot("time-out");
    test.waitInRealTime("the server to end", [&] { return race.serverId() == 0; });
}

void play(Playtest& test) {
    loseEveryoneInTurn(test);
    runOutOfTime(test);
}

const bool registered =
    registerScenario({"race-faults", "two clients and the server are killed; a race times out", play});

} // namespace
} // namespace toehold::playtest
