/*
 * Plays the Classic course in four scenarios: a full run with a fall, a pause and a look at the
 * stored results, a run with clumsy input, one by the short cuts, and one through the climbing
 * school. During a run the checks read the timer and the rules' counters, and afterwards what
 * `PDATA` has stored. The routes come from the waypoints in the world, where an empty `branch`
 * marks the main route and a name marks a side path.
 */
#include "core/log.h"
#include "data/data.h"
#include "data/pdata.h"
#include "data/zelk.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "playtest/course_run.h"
#include "playtest/hanging.h"
#include "playtest/scenario.h"
#include "scene/scenes.h"
#include "ui/canvas.h"

namespace toehold::playtest {
namespace {

const GameLaunch classic{.scene = "ClassicGameMod"};

void pauseAndContinue(Autopilot& pilot) {
    Playtest& test = pilot.test();
    pilot.hands().tap("PauseButton");
    // Read once the pause has begun, so that the time can be compared exactly a second later.
    const float paused = GameManager::ins->timer;
    test.wait(1);
    test.shot("pause");
    test.checkEqual(GameManager::ins->timer, paused, "the time after a second of pause");
    pilot.hands().tap("Pause/Continue");
    test.wait(0.5f);
    test.check(GameManager::ins->timer > paused, "the time to run on after the pause");

    // The same key has to pause and to continue, and the game is left running for the climb.
    pilot.hands().strike(Key::Escape);
    test.check(test.isShown("Pause"), "the back key to pause");
    pilot.hands().strike(Key::Escape);
    test.check(test.isShown("Gameplay"), "the back key to continue");
}

void climb(Autopilot& pilot) {
    Playtest& test = pilot.test();
    pilot.follow(findRoute());
    log::info("{} feet in {:.0f} s, with {} missed moves", Climber::rules().currentfeet, GameManager::ins->timer,
              pilot.retries());
    test.checkEqual(test.text("Gameplay/Height"), fmt::format("{}feet", Climber::rules().currentfeet), "the height");
}

void play(Playtest& test) {
    test.launch(classic);
    Autopilot pilot(test);
    beginRun(pilot);
    const Vec3 start = Climber::position();
    // Lets the timer get well past the half second that is allowed after the fall, so that a timer
    // that never restarted would be noticed.
    test.wait(1);
    test.shot("start");

    fallInWater(pilot);
    test.check(GameManager::ins->timer < 0.5f, "the time to start again after a fall into the sea");
    test.check(pilot.restUntil(Climber::isStanding, 5) && distance(Climber::position(), start) < 2,
               "to come down at the start");
    // No finger may still be down from steering when the pause button is tapped.
    pilot.hands().liftAll();
    pauseAndContinue(pilot);

    climb(pilot);
    const CustomAbilityes& rules = Climber::rules();
    // Copied as numbers, because the scene that owns the rules is replaced before they are
    // compared with the stored ones.
    const int jumps = rules.jumpcount, falls = rules.fallinwatercount, feet = rules.highestfeetcurrent;
    test.check(jumps > 0, "the jumps to be counted");
    finishRun(pilot);
    const float time = GameManager::ins->timer;
    test.check(feet >= 900, "a climb of at least 900 feet");
    // The range holds only for a run without missed moves, as each retry adds time.
    test.check(pilot.retries() > 0 || (time > 6 * 60 && time < 10 * 60), "a clean run to take six to ten minutes");
    test.checkEqual(test.text("Win/FinalTime"), Zelk::TimeFormat(time), "the time on the win screen");

    // The Home button saves the statistics as well, and must not add them twice.
    pilot.hands().tap("Win/Home");
    test.waitFor("the home scene", [] { return scenes().currentName() == "HomeScene"; });

    // A fresh launch, after both the win and the Home button have had their chance to save: a
    // second saving would show as two trophies or doubled counts.
    test.launch(classic);
    test.checkEqual(PDATA::Troffy(), 1, "the count of trophies");
    // Whole seconds, cut and not rounded: 431.8 is stored as 431.
    test.checkEqual(PDATA::speedrun(), static_cast<int>(time), "the best time");
    test.checkEqual(PDATA::Jumpingg(), jumps, "the count of jumps");
    test.checkEqual(PDATA::FallinWater(), falls, "the count of falls");
    test.checkEqual(PDATA::TotalFeetDitance(), feet, "the total height");
    test.checkEqual(PDATA::Highscore(), std::max(feet, 50), "the best height");
    test.check(!test.isShown("Gameplay/Best"), "the best height to be hidden once there is a best time");
}

void playSloppily(Playtest& test) {
    test.launch(classic);
    Autopilot pilot(test);
    pilot.errors = {.latestPress = 0.1f, .worstAim = 10};
    // Late presses miss often, so the pilot gets more tries than usual.
    pilot.mostRetries = 60;
    beginRun(pilot);
    climb(pilot);
    finishRun(pilot);
    test.checkEqual(PDATA::Troffy(), 1, "the count of trophies");
}

/// The main route, left for each short cut and joined again where that ends.
Route withShortCuts() {
    Route route;
    for (const Handle<Waypoint>& step : world().findAll<Waypoint>()) {
        if (step->branch == "school") continue;
        // True when the last step kept is on a short cut and this one is back on the main route.
        const bool skipping = !route.empty() && !route.back()->branch.empty() && step->branch.empty();
        // Such a step is taken only if it lies within half a metre of the short cut's end. With A,
        // B, a short cut X that ends at D, then C and D, the result is A, B, X, D. This relies on
        // the world listing the waypoints in the order of the course, each short cut before the
        // steps that it replaces.
        if (!skipping || distance(step->object().position(), route.back()->object().position()) < 0.5f)
            route.push_back(step);
    }
    return route;
}

void takeShortCuts(Playtest& test) {
    test.launch(classic);
    Autopilot pilot(test);
    beginRun(pilot);
    const Route route = withShortCuts();
    // Compared with the main route alone, so the short cuts must save more waypoints than they
    // add.
    test.check(route.size() < findRoute().size(), "the short cuts to leave something out");
    pilot.follow(route);
    finishRun(pilot);
    log::info("{} feet in {} s, with {} missed moves", Climber::rules().currentfeet, PDATA::speedrun(),
              pilot.retries());
    // Each achievement for finishing within a time has to be possible by this way.
    for (const DATA::_achievementsDetail& achievement : DATA::Instance()->achievements)
        if (achievement.type == DATA::AchievementType::CompleteGameinTime)
            test.check(PDATA::speedrun < achievement.Targetscore, achievement.id + " to be within reach");
}

// A banner that exists but isn't running doesn't count.
long hintsShown() {
    return std::ranges::count_if(world().findAll<Canvas>(), [](const Handle<Canvas>& canvas) {
        return canvas->object().name == "Banner" && canvas->isRunning();
    });
}

/// From the pier through every lesson and back to the street, with no second tries.
void goToSchool(Playtest& test) {
    test.launch(classic);
    Autopilot pilot(test);
    beginRun(pilot);
    const Route lessons = findRoute(nullptr, "school");
    test.check(!lessons.empty(), "a way through the school");
    const Route route = world().findAll<Waypoint>();
    // The waypoint after the last lesson. If that lesson is number 6, this is 7, and the range
    // below ends before 8, so 7 is still played. A waypoint has to follow the lessons.
    const auto street = std::ranges::find(route, lessons.back()) + 1;
    for (const Handle<Waypoint>& step : Route(route.begin(), street + 1)) {
        const std::string place = step->object().path();
        // `attempt` and not `follow`, so that a lesson missed once fails the scenario.
        test.check(pilot.attempt(*step), fmt::format("\"{}\" to reach {}", step->move, place));
        // While the character hangs from a ledge there must be one hint, neither missing nor
        // doubled.
        if (heldLedge()) test.checkEqual(hintsShown(), 1L, "the count of hints at " + place);
        if (step->branch == "school") test.shot(step->move);
    }
}

// The order here is free, as the registry sorts by name.
const bool registered =
    registerScenario({"classic-school", "takes every lesson of the harbour's climbing school", goToSchool}) &&
    registerScenario({"classic-short-cuts", "climbs the Classic course by all of its short cuts", takeShortCuts}) &&
    registerScenario({"classic", "falls, pauses, climbs the Classic course and finds the result stored", play}) &&
    registerScenario({"classic-sloppy", "climbs it with late presses and poor aim", playSloppily});

} // namespace
} // namespace toehold::playtest
