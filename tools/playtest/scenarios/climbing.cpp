/*
 * Plays the gym's ledge routes through an autopilot and checks every hang on the way. The
 * scenario's entry launches the gym, waits for the controls and then plays one station or each in
 * turn, attempting its waypoints in route order. A move that ends with a ledge held is followed by
 * checks on the hang before the next move starts. One pilot and one character serve all stations,
 * so each begins where the last one ended.
 */
#include "animation/animator.h"
#include "playtest/autopilot.h"
#include "playtest/hanging.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

constexpr float handTolerance = 0.03f; // m from the ledge's top

/// Lets the hang come to rest, and then watches it for a while from the ledge's point of view.
void checkSteadyHang(Autopilot& pilot) {
    Playtest& test = pilot.test();
    // The condition never holds, so this waits out the whole 0.8 s, and its result means nothing.
    pilot.restUntil([] { return false; }, 0.8f);
    const Object* ledge = heldLedge();
    test.check(ledge, "the hang to last");
    // In the ledge's own frame a ledge that moves does not count as the body drifting.
    const auto onLedge = [&](const Vec3& point) { return ledge->transform().unapply(point); };
    const Vec3 rest = onLedge(Climber::position());
    const float halfLength = ledge->get<BoxCollider>()->size.x / 2;

    for (float watched = 0; watched < 0.4f; watched += test.lastFrameTime()) {
        pilot.steer(Vec3(0));
        test.check(distance(onLedge(Climber::position()), rest) < 0.001f, "the body to hang still");
        test.check(!physics().overlapsAny(*Climber::object().get<CapsuleCollider>()->roundForm(), Climber::solids()),
                   "the body to stay out of the wall");
        for (const HumanBone hand : {HumanBone::LeftHand, HumanBone::RightHand}) {
            const Vec3 wrist = onLedge(Climber::object().get<Animator>()->bonePosition(hand));
            // Measures to the nearest point of the top: x within the length, y at 0, z not below
            // 0. With a half length of 1, a wrist at (1.02, 0.01, 0.2) misses (1, 0, 0.2) by 2.2
            // cm and passes.
            const float miss =
                distance(wrist, Vec3(glm::clamp(wrist.x, -halfLength, halfLength), 0, std::max(wrist.z, 0.0f)));
            test.check(miss <= handTolerance, fmt::format("a hand on the ledge, not {:.1f} cm from it", miss * 100));
        }
    }
}

void checkPullUpIsRefused(Autopilot& pilot) {
    pilot.press("JumpButton");
    // Running out of time is the pass here: the ledge must still be held after a second.
    pilot.test().check(!pilot.restUntil([] { return !heldLedge(); }, 1), "no pull-up under the low roof");
}

void playStation(Autopilot& pilot, const Object& station) {
    Playtest& test = pilot.test();
    for (const Handle<Waypoint>& waypoint : findRoute(&station)) {
        test.check(pilot.attempt(*waypoint),
                   fmt::format("\"{}\" to reach {}", waypoint->move, waypoint->object().path()));
        if (!heldLedge()) continue;
        checkSteadyHang(pilot);
        if (station.name == "NoRoom") checkPullUpIsRefused(pilot);
        test.shot(station.name + "-" + waypoint->move);
    }
}

/// With a station's name it plays only that one, and with --shots it then films every move, 15 pictures a second.
void play(Playtest& test) {
    test.launch({.scene = "ClimbingGym"});
    test.waitFor("the controls", [&] { return test.isShown("Gameplay"); });
    Autopilot pilot(test);
    pilot.errors = {.latestPress = 0.05f, .worstAim = 3};

    if (const std::vector<std::string>& arguments = test.options().arguments; !arguments.empty()) {
        test.beforeFrame.subscribe(&world().system<Physics>(), [&] {
            const bool moving = Climber::ability().find("Climb") != std::string::npos &&
                                (!heldLedge() || length(Climber::velocity()) > 0.1f);
            // At 60 frames a second this takes every 4th frame. Below 15 the division gives 0,
            // which the max turns into 1, since a remainder by 0 is undefined.
            if (moving && world().clock().frame % std::max(1, test.options().fps / 15) == 0) test.shot("film");
        });
        return playStation(pilot, test.object(arguments[0]));
    }
    for (const Object* station : test.object("LedgeStations").children()) playStation(pilot, *station);
}

const bool registered = registerScenario({"climbing", "[STATION]: every ledge move of the gym", play});

} // namespace
} // namespace toehold::playtest
