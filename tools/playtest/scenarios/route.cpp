#include "core/log.h"
#include "playtest/course_run.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

/// For whoever builds a course: arguments are the scene and, optionally, the object whose waypoints to follow.
void play(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    test.check(!arguments.empty(), "the name of a scene");
    test.launch({.scene = arguments[0]});

    Autopilot pilot(test);
    beginRun(pilot);
    const float start = now();
    pilot.follow(findRoute(arguments.size() > 1 ? &test.object(arguments[1]) : nullptr));
    log::info("climbed to {:.1f} m in {:.0f} s, with {} missed moves", Climber::position().y, now() - start,
              pilot.retries());
}

const bool registered = registerScenario({"route", "SCENE [OBJECT]: follows the waypoints of any course", play});

} // namespace
} // namespace toehold::playtest
