#include "character/controller/cs_player_controller.h"
#include "graphics/camera.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

constexpr float lookError = 5; // degrees

bool never() { return false; }

float cameraYaw() { return yawOf(Camera::main()->object().rotation()); }

/// Walks off the harbour sideways into the sea, looking the way it walks, and checks that the camera looks up the
/// course again once the player is back at the start.
void play(Playtest& test) {
    test.launch({.scene = "ClassicGameMod"});
    test.waitFor("the controls", [&] { return test.isShown("Gameplay"); });
    Autopilot pilot(test);
    test.check(pilot.restUntil(Climber::isStanding, 10), "to stand at the start");
    pilot.restUntil(never, 0.5f);
    const Vec3 start = Climber::position(), upTheCourse = normalized(horizontal(Climber::object().forward()));
    test.check(std::abs(angleDifference(cameraYaw(), yawOf(upTheCourse))) < lookError,
               "the camera to look up the course at the start");
    test.shot("start");

    // Whichever side of the harbour the sea is nearest.
    const auto fell = [falls = Climber::fallsInWater()] { return Climber::fallsInWater() > falls; };
    bool inTheSea = false;
    float lookingOut = 0; // degrees of the camera's yaw in the last frame before the fall
    const auto falling = [&] {
        if (fell()) return true;
        lookingOut = cameraYaw();
        return false;
    };
    for (const float side : {90.0f, -90.0f, 180.0f}) {
        const Vec3 away = fromYaw(side) * upTheCourse;
        if ((inTheSea = pilot.steerUntil([&] { return away; }, falling, 15))) break;
        test.check(pilot.runTo(start, 0.5f), "to get back to the start");
    }
    test.check(inTheSea, "to walk off the harbour into the sea");
    test.check(std::abs(angleDifference(lookingOut, yawOf(upTheCourse))) > 45,
               "the camera to look out to sea as the player walks off");

    test.check(pilot.restUntil(Climber::isStanding, 10), "to land back at the start");
    pilot.restUntil(never, 1);
    test.shot("back-at-the-harbour");
    test.check(std::abs(angleDifference(cameraYaw(), yawOf(upTheCourse))) < lookError,
               fmt::format("the camera to look up the course again, and not {:.0f}° aside",
                           angleDifference(yawOf(upTheCourse), cameraYaw())));
}

const bool registered =
    registerScenario({"sea-return", "falls off the harbour, and looks up the course once back at the start", play});

} // namespace
} // namespace toehold::playtest
