/*
 * Plays a course whose checkpoints must be reached before a countdown ends, in three scenarios: a
 * careful run with a deliberate fall at each checkpoint on the way, a run with clumsy input, and
 * one that lets the time run out. All of them read their progress from the `CheckPointManager`.
 * The first two repeat `playLeg`, which goes from one checkpoint to the next, until `reached()`
 * equals `total()`.
 */
#include "core/log.h"
#include "data/pdata.h"
#include "level/check_point_manager.h"
#include "level/game_manager.h"
#include "playtest/course_run.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

const GameLaunch baby{.scene = "BabyMod"};

// The count of checkpoints reached is also the index of the next one. Once it equals `total()`
// there is no next, and `playLeg` must not be called.
int reached() { return CheckPointManager::ins->CurrentCheckPoint; }
int total() { return static_cast<int>(CheckPointManager::ins->CheckPoints.size()); }

// Expects the panel that explains the game to be open. The time left must stay the same at every
// count, as the clock may not run before the player can.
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
    // If the fifth waypoint is the nearest, the sixth comes first; if the last is, nothing
    // remains. An empty route is not allowed, as the + 1 would then go past its end.
    return {std::ranges::min_element(route, {}, gap) + 1, route.end()};
}

/// Goes on from a checkpoint to the middle of the next. Returns the time allowed, over the time that it took.
float playLeg(Autopilot& pilot, const Route& route) {
    const int from = reached();
    const auto& goal = CheckPointManager::ins->CheckPoints[static_cast<size_t>(from)];
    const float start = now();
    // At the start the whole route is used, since `restOf` would drop the waypoint nearest to the
    // start. The leg ends within 1.5 of the checkpoint's middle.
    pilot.follow(from == 0 ? route : restOf(route),
                 [&] { return distance(Climber::position(), goal.point->position()) < 1.5f; });
    // Exactly one more: a checkpoint skipped or counted twice fails here.
    pilot.test().checkEqual(reached(), from + 1, "the count of checkpoints");
    log::info("checkpoint {}: {:.1f} s of {}, {} missed moves so far", reached(), now() - start, goal.time,
              pilot.retries());
    // 30 seconds allowed and 15 taken give 2.
    return static_cast<float>(goal.time) / (now() - start);
}

void checkFlags(Playtest& test) {
    // Objects are numbered from 1 and the index from 0: with two reached, "Checkpoint 1" and
    // "Checkpoint 2" show it and "Checkpoint 3" must not.
    for (int i = 0; i < total(); ++i)
        test.checkEqual(test.isShown(fmt::format("Checkpoint {}/Reached", i + 1)), i < reached(),
                        fmt::format("whether checkpoint {} shows as reached", i + 1));
}

void fallAndComeBack(Autopilot& pilot) {
    fallInWater(pilot);
    pilot.test().check(pilot.restUntil(Climber::isStanding, 5) &&
                           distance(Climber::position(), CheckPointManager::ins->GetCheckPointPosition()) < 1.5f,
                       "to be put back on the checkpoint");
}

void play(Playtest& test) {
    test.launch(baby);
    Autopilot pilot(test);
    watchCountdown(pilot);
    test.check(total() >= 6, "at least six checkpoints");

    const Route route = findRoute();
    int accidentalFalls = 0;
    while (reached() < total()) {
        test.checkEqual(test.text("Gameplay/Best"), fmt::format("{}/{}", reached(), total()), "the count shown");
        checkFlags(test);
        // Every checkpoint must catch a player who arrives with all the speed of a fall.
        if (reached() > 0) fallAndComeBack(pilot);
        // Taken after the deliberate fall, so that only falls during the leg itself count as
        // accidental.
        const int missed = pilot.retries(), fallsBefore = Climber::fallsInWater();
        const float margin = playLeg(pilot, route);
        accidentalFalls += Climber::fallsInWater() - fallsBefore;
        // A move missed on the way, as a stall can make it, costs what a clean run would not.
        test.check(pilot.retries() > missed || (margin > 1.9f && margin < 2.7f),
                   fmt::format("about twice the time that a clean run needs, and not {:.2f} times", margin));
    }
    test.check(!test.isShown("Gameplay/Time"), "the countdown to go after the last checkpoint");

    finishRun(pilot);
    test.checkEqual(PDATA::Troffy(), 1, "the count of trophies");
    // The run earns a trophy, but must leave the Classic records untouched.
    test.checkEqual(PDATA::speedrun(), 0, "the best Classic time");
    test.checkEqual(PDATA::TotalFeetDitance(), 0, "the total height");
    // There is no deliberate fall before the first checkpoint. Six checkpoints make five such
    // falls, plus the accidental ones.
    test.checkEqual(PDATA::FallinWater(), total() - 1 + accidentalFalls, "the count of falls");
}

void playSloppily(Playtest& test) {
    test.launch(baby);
    Autopilot pilot(test);
    // Late and badly aimed input costs time, so this run only has to beat the countdowns and isn't
    // held to a ratio.
    pilot.errors = {.latestPress = 0.1f, .worstAim = 10};
    beginRun(pilot);
    const Route route = findRoute();
    while (reached() < total()) playLeg(pilot, route);
    test.check(test.isShown("EndButton"), "to reach the goal in time");
}

void playTooSlowly(Playtest& test) {
    test.launch(baby);
    Autopilot pilot(test);
    beginRun(pilot);
    // Stops at the first checkpoint, which is the red 1 in the result below.
    pilot.follow(findRoute(), [] { return reached() == 1; });

    const float left = CheckPointManager::ins->timeLeft();
    // With 20 seconds left it waits 19.5, when the panel must still be hidden, and then allows one
    // second for it to appear.
    test.wait(left - 0.5f);
    test.check(!test.isShown("Lose"), "the run to last as long as its countdown");
    test.waitFor(
        "the lose panel", [&] { return test.isShown("Lose"); }, 1);
    test.wait(1);
    test.shot("lose");
    test.checkEqual(test.text("Lose/Checkpoints"), fmt::format("<color=red>1</color>/{}", total()), "the result");

    // Held to see the old scene go: the handle turns empty when its manager is destroyed, which
    // tells the new run from the lost one.
    const Handle<GameManager> lost = GameManager::ins;
    pilot.hands().tap("Lose/Restart");
    test.waitFor("a new run", [&] { return !lost && test.isShown("HowToPlay"); });
    test.checkEqual(reached(), 0, "the count of checkpoints");
    test.checkEqual(PDATA::Troffy(), 0, "the count of trophies");
    test.check(PDATA::Jumpingg > 0, "the jumps of the lost run to be stored");
    // Shows that the restarted run can really be played.
    beginRun(pilot);
}

// `registerScenario` returns true, so the chain goes on to the last one.
const bool registered =
    registerScenario({"baby", "counts down, passes every checkpoint, respawns at each and finishes", play}) &&
    registerScenario({"baby-sloppy", "beats every countdown with late presses and poor aim", playSloppily}) &&
    registerScenario({"baby-timeout", "runs out of time, and restarts", playTooSlowly});

} // namespace
} // namespace toehold::playtest
