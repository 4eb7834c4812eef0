#include "feel.h"

namespace toehold::playtest {
namespace {

constexpr float swipeLength = 300; // pixels
constexpr float swipeTime = 0.5f;  // seconds, also of the stick held over
constexpr float runUp = 10;        // metres in which a run surely reaches its top speed

/// Degrees that the camera turns for a gesture, and in the moment after it.
float turnOf(Playtest& test, const std::function<void()>& gesture) {
    Track track(test);
    gesture();
    test.wait(0.5f);
    return track.lookTurned(0);
}

/// The mouse goes at an even pace while the frames go by, and each frame sees what it moved during the one before.
void moveMouseEvenly(Playtest& test, Hands& hands) {
    for (float moved = 0; moved < swipeLength;) {
        test.step();
        const float step = std::min(swipeLength - moved, swipeLength / swipeTime * test.lastFrameTime());
        hands.moveMouse({step, 0});
        moved += step;
    }
    test.step();
}

/// Steps for about so long on the clock on the wall, and returns how long exactly: a stall may run over.
float holdFor(Playtest& test, float seconds) {
    float held = 0;
    while (held < seconds - test.frameTime() / 2) {
        test.step();
        held += test.lastFrameTime();
    }
    return held;
}

void measureJumps(Autopilot& pilot, Figures& figures, const Vec3& way) {
    Playtest& test = pilot.test();
    pilot.restUntil(never, 0.3f);
    const float ground = Climber::position().y;
    {
        Track track(test);
        pilot.press("JumpButton");
        test.check(pilot.restUntil([] { return !Climber::isGrounded(); }, 1) && pilot.restUntil(Climber::isStanding, 3),
                   "a standing jump to come down");
        float top = ground;
        for (const Sample& sample : track.samples()) top = std::max(top, sample.position.y);
        figures.add("standing-jump-height", top - ground, "m");
    }

    const Vec3 from = Climber::position();
    Track track(test);
    test.check(pilot.steerUntil([&] { return way; }, [&] { return dot(Climber::position() - from, way) >= runUp; }, 6),
               "a run up to the jump");
    const size_t pressed = track.size();
    pilot.press("JumpButton");
    test.check(pilot.steerUntil([&] { return way; }, [] { return !Climber::isGrounded(); }, 1) &&
                   pilot.steerUntil([&] { return way; }, Climber::isGrounded, 3),
               "a running jump to come down");
    // The avenue's floor need not lie at quite the height of the start's.
    const float floor = track.samples()[pressed - 1].position.y;
    const size_t rising = track.find(
        [&](const Sample& sample) { return !sample.grounded && sample.position.y > floor + 0.001f; }, pressed);
    const size_t landed = track.find([](const Sample& sample) { return sample.grounded; }, rising);
    test.check(landed < track.size(), "a running jump to land");
    // Seen between physics steps, a body is where it was a moment before; its path is the same, and so are both ends.
    const Vec3 takeOff = groundCrossing(track.samples()[rising], floor, Climber::gravity(), false);
    const Vec3 landing = groundCrossing(track.samples()[landed - 1], floor, Climber::gravity());
    figures.add("running-jump-length", length(horizontal(landing - takeOff)), "m");
    test.check(pilot.restUntil(Climber::isStanding, 3), "to stand after the running jump");
}

void measureRoll(Autopilot& pilot, Figures& figures) {
    Playtest& test = pilot.test();
    pilot.restUntil(never, 0.5f);
    const Vec3 facing = normalized(horizontal(Climber::object().forward()));
    Track track(test);
    // Pulled back with the camera behind, in the frame of the press: the roll turns right round from a stand.
    pilot.press("RollButton");
    test.check(steerFacing(
                   pilot, -facing, facing, [] { return Climber::ability() == "Roll"; }, 1),
               "a roll");
    test.check(pilot.restUntil([] { return Climber::ability() != "Roll"; }, 3) &&
                   pilot.restUntil(Climber::isStanding, 3),
               "the roll to end");
    pilot.restUntil(never, 1);
    const size_t start = track.find([](const Sample& sample) { return sample.ability == "Roll"; });
    const size_t end = track.find([](const Sample& sample) { return sample.ability != "Roll"; }, start);
    const Vec3 before = track.samples()[start - 1].position;
    figures.add("roll-distance", length(horizontal(track.latest().position - before)), "m");
    figures.add("roll-heading-error", std::abs(angleDifference(track.samples()[end - 1].heading, yawOf(-facing))),
                "deg");
}

} // namespace

void measureLook(Autopilot& pilot, Figures& figures) {
    Playtest& test = pilot.test();
    Hands& hands = pilot.hands();
    test.check(pilot.restUntil(Climber::isStanding, 5), "to stand at the start");
    // Any finger on the screen would keep the mouse and the pad from the look field.
    hands.liftAll();
    test.wait(0.5f);
    const Vec2 start = Vec2(test.options().width, test.options().height) * Vec2(0.55f, 0.62f);
    // The finger goes on through a stall, and the camera must make up for the frames that it missed.
    test.stallWithin(swipeTime);
    figures.add("swipe-yaw", turnOf(test, [&] { hands.drag(start, start + Vec2(swipeLength, 0), swipeTime); }), "deg");
    figures.add("mouse-yaw", turnOf(test, [&] { moveMouseEvenly(test, hands); }), "deg");
    float held = 0;
    const float tilted = turnOf(test, [&] {
        hands.tiltRightStick({1, 0});
        held = holdFor(test, swipeTime);
        hands.tiltRightStick({0, 0});
    });
    // The stick turns the camera for as long as it is held, so a stall that runs over counts for what it held.
    figures.add("stick-yaw", tilted * swipeTime / held, "deg");
}

void measureOnFoot(Autopilot& pilot, Figures& figures) {
    Playtest& test = pilot.test();
    // Up the avenue between the ledges.
    const Vec3 way = axis::forward;
    test.check(pilot.restUntil(Climber::isStanding, 5), "to stand before the run");
    const Vec3 from = Climber::position();
    const auto along = [&](const Sample& sample) { return dot(sample.position - from, way); };
    {
        Track track(test);
        test.check(pilot.steerUntil([&] { return way; },
                                    [&] { return along({.position = Climber::position()}) >= 2 * runUp; }, 10),
                   "a run along the avenue");
        const auto early = track.reaches(along, runUp), late = track.reaches(along, 2 * runUp - 1);
        const float topSpeed = (runUp - 1) / static_cast<float>(late->time - early->time);
        figures.add("run-top-speed", topSpeed, "m/s");
        // From where the run was at the end of the first frame whose input has the stick at rest: that frame's
        // moment is the earliest at which the game could know that the finger let go, and any frame after it counts.
        const size_t letGo = track.size();
        pilot.restUntil(never, 2);
        test.check(length(horizontal(track.latest().velocity)) < 0.01f, "the run to stop");
        figures.add("run-stopping-distance", along(track.latest()) - along(track.samples()[letGo]), "m");
    }
    measureJumps(pilot, figures, way);
    measureRoll(pilot, figures);
}

} // namespace toehold::playtest
