#include "animation/animator.h"
#include "character/controller/cs_player_controller.h"
#include "character/controller/fixed_touch_field.h"
#include "graphics/camera.h"
#include "level/game_manager.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

constexpr float margin = 0.04f; // of the view's height and width, kept clear round the head

std::string text(const Vec3& v) { return fmt::format("[{:.2f}, {:.2f}, {:.2f}]", v.x, v.y, v.z); }

/// The middle of the head: its bone is where it meets the neck.
Vec3 head() { return Climber::object().get<Animator>()->bonePosition(HumanBone::Head) + axis::up * 0.15f; }

const Pellor::Controller::CSPlayerController& controller() {
    return *Climber::object().get<Pellor::Controller::CSPlayerController>();
}

/// Degrees that the camera looks down, in -180..180.
float cameraPitch() { return angleDifference(0, toEuler(Camera::main()->object().rotation()).x); }

/// After every frame it checks that the player would see the character, and says where not.
class Watch : public Tracked {
public:
    explicit Watch(Playtest& test) : test_(test) {
        test.afterFrame.subscribe(this, [this] {
            if (!paused) check();
        });
    }

    std::string place; ///< for the failure's message
    bool paused = false;

private:
    void check() const {
        const Camera& camera = *Camera::main();
        const Vec3 eye = camera.object().position(), seen = camera.worldToViewport(head());
        const auto fail = [&](const std::string& problem) {
            test_.fail(fmt::format("{} {}, with the camera at {} looking {:.1f}° down", place, problem, text(eye),
                                   cameraPitch()));
        };
        if (!(seen.z > camera.nearClip && seen.x >= margin && seen.x <= 1 - margin && seen.y >= margin &&
              seen.y <= 1 - margin))
            fail(fmt::format("the head is off the screen, at {}", text(seen)));
        // The camera may pass through what it sees through, which melts away near it.
        constexpr float meltingRange = 2.6f; // metres
        const Filter solid = {.layers = LayerMask::castByDefault() & ~camera.seeThrough,
                              .triggers = Triggers::Ignore,
                              .except = &Climber::object()};
        const Filter screens = {.layers = camera.seeThrough, .triggers = Triggers::Ignore};
        // A head pressed to a wall is seen all the same.
        constexpr float touching = 0.2f; // metres
        const float gap = distance(eye, head()) - touching;
        if (const Hit hit = physics().ray(eye, head() - eye, gap, solid))
            fail(fmt::format("the head is hidden behind {} at {}", hit.collider->object().path(), text(hit.point)));
        if (const Hit hit = physics().ray(eye, head() - eye, gap, screens); hit && hit.distance > meltingRange)
            fail(fmt::format("the head is hidden behind {} at {}", hit.collider->object().path(), text(hit.point)));
        if (physics().overlapsAny(Capsule::sphere(eye, camera.nearClip), solid)) fail("the camera is in a wall");
        const float pitch = cameraPitch();
        if (pitch < controller().BottomClamp - 0.5f || pitch > controller().TopClamp + 0.5f)
            fail(fmt::format("the camera looks {:.1f}° down, beyond the look's limits", pitch));
    }

    Playtest& test_;
};

/// Plays frames with the stick along `direction` and a finger on the look field that turns the camera to look along
/// `facing` and tilts it by `tilt` pixels a second, as the autopilot's own steering does for the turn alone.
void lean(Autopilot& pilot, const Vec3& direction, const Vec3& facing, float tilt, float seconds) {
    constexpr float fastestTurn = 120; // degrees a second
    Playtest& test = pilot.test();
    for (float held = 0; held < seconds; held += test.lastFrameTime()) {
        const Vec3 seen = fromYaw(-yawOf(Camera::main()->object().rotation())) * direction;
        pilot.hands().tiltStick({seen.x, seen.z});
        const float error = angleDifference(yawOf(controller().CameraTarget->rotation()), yawOf(facing));
        constexpr float closeEnough = 3; // degrees
        const float rate = std::abs(error) < closeEnough ? 0 : glm::clamp(error * 3, -fastestTurn, fastestTurn);
        const float turn = rate / controller().CameraTurnSpeed.x;
        const float pixels = 1 / GameManager::ins->touchfield->Sensitivity;
        pilot.hands().dragLook(Vec2(turn * pixels, tilt * test.frameTime()));
        test.step();
    }
}

/// At a wall or in a corner: leans into it with the camera looking every way, and then lifts and lowers the camera.
/// Where there is nothing to lean on, it stands still.
void lookAround(Autopilot& pilot, Watch& watch, const std::string& name, const Vec3& into, bool leaning = true) {
    constexpr float tiltSpeed = 400; // pixels a second
    Playtest& test = pilot.test();
    const Vec3 along = cross(axis::up, into), stick = leaning ? into * 0.5f : Vec3(0);
    for (const auto& [facing, way] : {std::pair{into, "into"}, {-into, "out"}, {along, "along"}, {-along, "back"}}) {
        const auto phase = [&](std::string_view how, float tilt, float seconds) {
            watch.place = fmt::format("{}, looking {}{},", name, way, how);
            lean(pilot, stick, facing, tilt, seconds);
            test.shot(fmt::format("{}-{}{}", name, way, how));
        };
        phase("", 0, 2);
        phase(", lowered", tiltSpeed, 1.5f);
        phase(", lifted", -tiltSpeed, 3);
        phase(", levelled", tiltSpeed, 1);
    }
}

void play(Playtest& test) {
    test.launch({.scene = "ClimbingGym"});
    test.waitFor("the controls", [&] { return test.isShown("Gameplay"); });
    Autopilot pilot(test);
    Watch watch(test);

    const auto within = [](const Object& frame, const Vec3& local) {
        return normalized(frame.transform().apply(local) - frame.position());
    };
    // By way of points in the frame of an object.
    const auto go = [&](const std::string& name, const Object& frame, std::initializer_list<Vec3> way) {
        watch.place = "on the way to " + name;
        for (const Vec3& local : way)
            test.check(pilot.runTo(frame.transform().apply(local), 0.3f), "to get to " + name);
    };

    const Object& corners = test.object("LedgeStations/InnerCorners");
    for (const float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "left-corner" : "right-corner";
        go(name, corners, {{0, 0, -3}, {side * 1.8f, 0, 1.8f}});
        lookAround(pilot, watch, name, within(corners, {side, 0, 1}));
        go("the mouth of the corners", corners, {{0, 0, -3}});
    }
    const Object& hops = test.object("LedgeStations/Hops");
    go("the wall of the hops", hops, {{0, 0, -3}, {-2.6f, 0, -0.1f}});
    watch.place = "along the wall of the hops";
    lean(pilot, within(hops, {1, 0, 0.2f}) * 0.3f, within(hops, {0, 0, -1}), 0, 2);
    lookAround(pilot, watch, "hops-wall", within(hops, {0, 0, 1}));

    // Over the fences and the beam, and under the net, as the yard's own way goes. Ducking under a beam, the head is
    // behind it for a moment, as it would be from any camera.
    watch.place = "on the way through the yard";
    watch.paused = true;
    const Route yard = findRoute(&test.object("Moves"));
    test.check(pilot.attempt(*yard.front()), "to get to the yard");
    for (const std::string_view station : {"Fences", "LowBeam", "CrawlSpace"})
        pilot.follow(findRoute(&test.object(fmt::format("Moves/{}", station))));
    watch.paused = false;
    const Object& net = test.object("Moves/CrawlSpace");
    go("behind the net", net, {{0, 0, 2.1f}});
    lookAround(pilot, watch, "behind-net", within(net, {0, 0, 1}), false);

    const Object& crate = test.object("Moves/Push");
    const Vec3 towardsWall = within(crate, {0, 0, 1});
    go("behind the crate", crate, {{1.6f, 0, -1.5f}, {1.6f, 0, 1.3f}, {0, 0, 1.3f}});
    lookAround(pilot, watch, "behind-crate", towardsWall, false);
    go("the side of the crate", crate, {{1.4f, 0, 0}});
    lookAround(pilot, watch, "crate-side", within(crate, {-1, 0, 0}));
    go("the wall beside the crate", crate, {{1.4f, 0, 3.6f}});
    lookAround(pilot, watch, "crate-wall", towardsWall);
    go("the corner of the crate and the wall", crate, {{0.95f, 0, 3.6f}});
    lookAround(pilot, watch, "crate-corner", within(crate, {-1, 0, 1}));
}

const bool registered = registerScenario(
    {"camera-walls", "walks along the gym's walls and into its corners, and keeps the character in view", play});

} // namespace
} // namespace toehold::playtest
