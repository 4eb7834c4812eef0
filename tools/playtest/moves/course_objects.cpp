#include "level/objects/bounce_object_script.h"
#include "level/objects/dyanamic_objects_script.h"
#include "playtest/autopilot.h"

namespace toehold::playtest {
namespace {

Vec3 nearestPadTo(const Vec3& place) {
    Vec3 nearest(1e6f);
    for (const Handle<BounceObjectScript>& pad : world().findAll<BounceObjectScript>())
        if (distance(pad->object().position(), place) < distance(nearest, place)) nearest = pad->object().position();
    return nearest;
}

/// Faster than any jump.
bool isLaunched() { return Climber::velocity().y > 8; }

/// Whether flying on a little towards a place would end with the head against its underside.
bool wouldFlyUnder(const Vec3& place, const Vec3& direction) {
    const float rise = place.y - Climber::position().y;
    const Vec3 ahead = Climber::position() + direction * 1.2f;
    return rise > 0 && physics().cast(Capsule::sphere(ahead + axis::up, 0.4f), axis::up, rise, Climber::solids());
}

/// Steps on a pad and steers to a place, which may lie on another.
bool bounceFrom(Autopilot& pilot, const Vec3& pad, const Vec3& place) {
    if (!pilot.steerUntil([&] { return pilot.towards(pad); }, isLaunched, 10)) return false;

    const auto stick = [&] { return wouldFlyUnder(place, pilot.towards(place)) ? Vec3(0) : pilot.glideTo(place); };
    if (!pilot.steerUntil(
            stick, [] { return Climber::velocity().y < 0; }, 6))
        return false;
    const auto down = [&] { return Climber::isGrounded() || isLaunched() || Climber::position().y < place.y - 4; };
    if (!pilot.steerUntil(stick, down, 8) || std::abs(Climber::position().y - place.y) > 1) return false;
    if (distance(nearestPadTo(place), place) < 1) return true;
    return pilot.restUntil(Climber::isStanding, 5) && pilot.runTo(place, 0.5f);
}

bool bounce(Autopilot& pilot, const Waypoint& waypoint) {
    return bounceFrom(pilot, nearestPadTo(Climber::position()), waypoint.object().position());
}

/// Of the pads close by, takes the one that the match has made strong.
bool luckyBounce(Autopilot& pilot, const Waypoint& waypoint) {
    const auto forceWithinReach = [](const Handle<BounceObjectScript>& pad) {
        return distance(pad->object().position(), Climber::position()) < 10 ? pad->bounceForce : 0;
    };
    const auto pad = std::ranges::max(world().findAll<BounceObjectScript>(), {}, forceWithinReach);
    return bounceFrom(pilot, pad->object().position(), waypoint.object().position());
}

/// Presses the ride button, and waits to be let off at the waypoint.
bool ride(Autopilot& pilot, const Waypoint& waypoint) {
    if (!pilot.restUntil([&] { return pilot.test().isShown("RideButton"); }, 1)) return false;
    pilot.hands().tap("RideButton");
    const auto vehicle = Climber::object().getInParents<DyanamicObjectsScript>();
    if (!vehicle) return false;
    const Handle<Object> gates = vehicle->doorlock;
    const auto arrived = [&] {
        return distance(Climber::position(), waypoint.object().position()) < 1 && !gates->isActive();
    };
    return pilot.restUntil(arrived, 60);
}

const bool registered =
    registerMove({"bounce", bounce}) && registerMove({"lucky-bounce", luckyBounce}) && registerMove({"ride", ride});

} // namespace
} // namespace toehold::playtest
