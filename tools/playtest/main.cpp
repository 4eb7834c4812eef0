/*
 * Reads the command line, finds the scenario of the given name and plays it in a fresh playtest.
 * The options are bound to local variables that the callback given to `runProgram` reads by
 * reference. A scenario reports failure by throwing; returning normally counts as a pass.
 */
#include "core/log.h"
#include "core/program.h"
#include "playtest/playtest.h"
#include "playtest/scenario.h"

using namespace toehold;
using namespace toehold::playtest;

int main(int argc, char** argv) {
    CLI::App arguments("Plays the real game through its input, with no window.", "toehold-playtest");
    Options options;
    std::string name;
    bool list = false;
    arguments.add_option("scenario", name, "What to play");
    arguments.add_option("arguments", options.arguments, "For the scenario, such as the scene to play");
    arguments.add_flag("--list", list, "Name the scenarios");
    arguments.add_option("--fps", options.fps, "Frames a second")->check(CLI::Range(20, 240));
    arguments.add_option("--seed", options.seed, "Seeds the game, and varies the autopilot's timing");
    arguments.add_flag("--hitches", options.hitches,
                       "Stall a frame for 0.1 to 0.3 s about every 3 s, as the seed says");
    arguments.add_option("--shots", options.shots, "Save a picture of each notable moment in this folder");
    arguments.add_option("--data-dir", options.dataFolder, "Keep the profile here instead of in a temporary folder");
    arguments.add_option("--width", options.width, "Of the screen, in pixels")->check(CLI::Range(320, 3840));
    arguments.add_option("--height", options.height, "Of the screen, in pixels")->check(CLI::Range(240, 2160));

    return runProgram(arguments, argc, argv, [&] {
        // Comes before the lookup, so that listing needs no scenario name.
        if (list) {
            for (const Scenario& scenario : scenarios()) fmt::print("{:16}{}\n", scenario.name, scenario.summary);
            return 0;
        }
        const auto scenario = std::ranges::find(scenarios(), name, &Scenario::name);
        // Checked before the playtest is built, so a mistyped name does not start one.
        if (scenario == scenarios().end()) throw CLI::ValidationError("there is no scenario \"" + name + "\"");

        // Declared outside the `try`, so that it still exists when the handler takes its picture.
        Playtest test(options);
        try {
            scenario->play(test);
        } catch (const Failure&) {
            test.shot("failure");
            // Passes the failure on after the picture, so that the run is not logged as passed.
            // Other exceptions go by without a picture.
            throw;
        }
        log::info("{} passed", name);
        return 0;
    });
}
