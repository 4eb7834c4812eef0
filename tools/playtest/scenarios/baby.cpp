#include "core/log.h"
#include "data/pdata.h"
#include "level/check_point_manager.h"
#include "level/game_manager.h"
#include "playtest/course_run.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

const GameLaunch baby{.scene = "BabyMod"};

int reached() { return CheckPointManager::ins->CurrentCheckPoint; }
int total() { return static_cast<int>(CheckPointManager::ins->CheckPoints.size()); }

void watchCountdown(Autopilot& pilot) {
    Playtest& test = pilot.test();
    const float allowed = CheckPointManager::ins->timeLeft();
    test.wait(1);
    test.shot("how-to-play");
    pilot.hands().tap("HowToPlay/Okay");
    for (const char* count : {"3", "2", "1", "0"}) {
        test.waitFor(
            fmt::format("the count of {}", count), [&] { return test.text("Countdown/Count") == count; }, 2);
        test.checkEqual(CheckPointManager::ins->timeLeft(), allowed, "the time left before the start");
        if (*count == '2') test.shot("countdown");
    }
    test.waitFor("the start", [&] { return test.isShown("Gameplay") && Climber::isStanding(); });
}

/// The part of the route that follows the waypoint nearest to the character.
Route restOf(const Route& route) {
    const auto gap = [](const Handle<Waypoint>& step) {
        return distance(step->object().position(), Climber::position());
    };
    return {std::ranges::min_element(route, {}, gap), route.end()};
}

void play(Playtest& test) {
    test.launch(baby);
    Autopilot pilot(test);
    watchCountdown(pilot);
    test.checkEqual(test.text("Gameplay/Best"), fmt::format("0/{}", total()), "the count of checkpoints");

    const Route route = findRoute();
    pilot.follow(route, [] { return reached() == 1; });
    test.shot("checkpoint");
    test.checkEqual(test.text("Gameplay/Best"), fmt::format("1/{}", total()), "the count of checkpoints");

    fallInWater(pilot);
    test.check(pilot.restUntil(Climber::isStanding, 5) &&
                   distance(Climber::position(), CheckPointManager::ins->GetCheckPointPosition()) < 1.5f,
               "to be put back on the checkpoint");

    Route rest = restOf(route);
    test.check(pilot.runTo(rest.front()->object().position()), "to walk back to the route");
    rest.erase(rest.begin());
    pilot.follow(rest);
    test.checkEqual(reached(), total(), "the count of checkpoints at the top");
    test.check(!test.isShown("Gameplay/Time"), "the countdown to go after the last checkpoint");

    finishRun(pilot);
    test.checkEqual(PDATA::Troffy(), 1, "the count of trophies");
    test.checkEqual(PDATA::speedrun(), 0, "the best Classic time");
    test.checkEqual(PDATA::TotalFeetDitance(), 0, "the total height");
    test.check(PDATA::FallinWater > 0, "the fall to be stored");
}

void playTooSlowly(Playtest& test) {
    test.launch(baby);
    Autopilot pilot(test);
    beginRun(pilot);
    pilot.follow(findRoute(), [] { return reached() == 1; });

    const float left = CheckPointManager::ins->timeLeft();
    test.wait(left - 0.5f);
    test.check(!test.isShown("Lose"), "the run to last as long as its countdown");
    test.waitFor(
        "the lose panel", [&] { return test.isShown("Lose"); }, 1);
    test.wait(1);
    test.shot("lose");
    test.checkEqual(test.text("Lose/Checkpoints"), fmt::format("<color=red>1</color>/{}", total()), "the result");

    const Handle<GameManager> lost = GameManager::ins;
    pilot.hands().tap("Lose/Restart");
    test.waitFor("a new run", [&] { return !lost && test.isShown("HowToPlay"); });
    test.checkEqual(reached(), 0, "the count of checkpoints");
    test.checkEqual(PDATA::Troffy(), 0, "the count of trophies");
    test.check(PDATA::Jumpingg > 0, "the jumps of the lost run to be stored");
    beginRun(pilot);
}

const bool registered =
    registerScenario({"baby", "counts down, passes every checkpoint, respawns at one and finishes", play}) &&
    registerScenario({"baby-timeout", "runs out of time, and restarts", playTooSlowly});

} // namespace
} // namespace toehold::playtest
