#include "feel.h"
#include "graphics/camera.h"

namespace toehold::playtest {
namespace {

constexpr float runUp = 8;   // metres in which a run surely reaches its top speed
constexpr float watched = 4; // metres of the run at top speed over which the camera is watched
constexpr float lift = 1;    // metres of a standing jump's rise at which the camera's is read

Vec3 eye() { return Camera::main()->object().position(); }

/// Metres that the camera trails a runner at top speed, along the way.
float followDistance(Autopilot& pilot, const Vec3& way) {
    Playtest& test = pilot.test();
    const Vec3 from = Climber::position();
    const auto along = [&](const Vec3& point) { return dot(point - from, way); };
    test.check(pilot.steerUntil([&] { return way; }, [&] { return along(Climber::position()) >= runUp; }, 6),
               "a run up the avenue");
    // Weighed by time, so that a stalled frame counts for what it lasted.
    double weighed = 0, time = 0;
    test.check(pilot.steerUntil(
                   [&] {
                       weighed += along(Climber::position() - eye()) * test.lastFrameTime();
                       time += test.lastFrameTime();
                       return way;
                   },
                   [&] { return along(Climber::position()) >= runUp + watched; }, 3),
               "a run at top speed");
    return static_cast<float>(weighed / time);
}

/// Metres that the camera has risen from where it rested when a standing jump has lifted the character by `lift`: the
/// whole rise would hide how far the camera trails, since it catches up by the top.
float jumpRise(Autopilot& pilot) {
    Playtest& test = pilot.test();
    const auto still = [] { return Climber::isStanding() && length(Climber::velocity()) < 0.01f; };
    test.check(pilot.restUntil(still, 3), "to stand still before the jump");
    pilot.restUntil(never, 1);
    const float eyeAtRest = eye().y, feetAtRest = Climber::position().y;
    const auto rises = [&] { return Vec2(Climber::position().y - feetAtRest, eye().y - eyeAtRest); };
    Vec2 before = rises(), after = before;
    pilot.press("JumpButton");
    test.check(pilot.restUntil(
                   [&] {
                       before = std::exchange(after, rises());
                       return after.x >= lift;
                   },
                   1),
               "a standing jump to lift the character");
    // Between the frames on either side, as if both went on evenly.
    const float share = (lift - before.x) / (after.x - before.x);
    test.check(pilot.restUntil(Climber::isStanding, 3), "a standing jump to come down");
    return before.y + (after.y - before.y) * share;
}

} // namespace

void measureCamera(Playtest& test, Figures& figures) {
    test.launch({.scene = "ClimbingGym"});
    test.waitFor("the controls", [&] { return test.isShown("Gameplay"); });
    Autopilot pilot(test);
    test.check(pilot.restUntil(Climber::isStanding, 5), "to stand before the camera is watched");
    // Up the avenue between the ledges.
    figures.add("camera-follow-distance", followDistance(pilot, axis::forward), "m");
    figures.add("camera-jump-rise", jumpRise(pilot), "m");
}

} // namespace toehold::playtest
