/*
 * Ground moves, a run to the waypoint and a running jump onto it, which add themselves to the move
 * list during static initialisation.
 */
#include "playtest/autopilot.h"

namespace toehold::playtest {
namespace {

bool run(Autopilot& pilot, const Waypoint& waypoint) {
    return pilot.restUntil(Climber::isStanding, 5) && pilot.runTo(waypoint.object().position());
}

bool jump(Autopilot& pilot, const Waypoint& waypoint) {
    const auto place = [&] { return waypoint.object().position(); };
    if (!pilot.takeOffFor(place())) return false;
    const auto stick = [&] { return Climber::isGrounded() ? Vec3(0) : pilot.glideTo(place()); };
    // A fall of more than 4 below the place ends the wait early, and the height test below then
    // fails the jump.
    const auto over = [&] { return Climber::isStanding() || Climber::position().y < place().y - 4; };
    if (!pilot.steerUntil(stick, over, 8) || std::abs(Climber::position().y - place().y) > 0.6f) return false;
    return pilot.runTo(place(), 0.5f);
}

const bool registered = registerMove({"run", run}) && registerMove({"jump", jump});

} // namespace
} // namespace toehold::playtest
