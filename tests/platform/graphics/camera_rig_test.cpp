/*
 * Drives a camera through virtual cameras and checks where it ends up: blending between views,
 * staying inside rooms, keeping its target on screen and behaving alike at different frame rates.
 * The tests open a scene, move or turn the target, step the world and then read the camera's pose
 * or project the target into its viewport. Most of them share one staged scene, while the two
 * about walls open their own.
 */
#include "animation/animator.h"
#include "graphics/camera.h"
#include "graphics/camera_driver.h"
#include "physics/physics.h"
#include "support/world_test.h"

namespace toehold {
namespace {

class CameraRig : public WorldTest {
protected:
    // Opens the shared scene, with the given scenery as its first entries, so the text must hold
    // at least one object. The repeat makes two views named after their distance: "4" sits 4 m
    // behind the target with a far clip of 400, "12" sits 12 m behind with 1200. With no shoulder
    // offset the eye lies exactly behind the target. The final step lets the driver place the
    // camera once before a test looks.
    void stage(const std::string& scenery = "{}") {
        addAsset("animators/views.json", R"({"states": {"close": {}, "far": {}}})");
        open(scenery + R"(, {"name": "Target"}, {"components": {"Camera": {}, "CameraDriver": {"blendTime": 1}}},
            {"name": "Views", "components": {
                "Animator": {"controller": "views"},
                "StateDrivenCamera": {"follow": "Target", "animator": ".",
                                      "choices": [{"state": "close", "camera": "4"}, {"state": "far", "camera": "12"}]}},
             "children": [{"repeat": [4, 12], "name": "${item}", "components": {
                "VirtualCamera": {"farClip": "= item * 100"}, "ThirdPersonFollow": {"cameraDistance": "= item", "shoulderOffset": 0}}}]})");
        camera = Camera::main();
        target = world().find("Target");
        step();
    }
    Vec3 eye() const { return camera->object().position(); }

    Handle<Camera> camera;
    Handle<Object> target;
};

TEST_F(CameraRig, BlendsToTheViewOfTheAnimatorsStateAndYieldsToPriorityAndToBeingSwitchedOff) {
    stage();
    // The target stands at the origin and faces along z, so 4 m behind it is z = -4.
    EXPECT_THAT(eye(), IsNear(Vec3(0, 0, -4), 0.001f));
    world().find("Views")->get<Animator>()->play("far");
    runFor(0.5f);
    // Half of the one-second blend is over, so the eye is midway between -4 and -12. The tolerance
    // is wide because the eye is moving fast here.
    EXPECT_THAT(eye(), IsNear(Vec3(0, 0, -8), 0.3f));
    runFor(0.6f);
    EXPECT_THAT(eye(), IsNear(Vec3(0, 0, -12), 0.001f));
    EXPECT_EQ(camera->farClip, 1200);

    // This view follows nothing and wins by its priority alone, whatever state the animator is in.
    const Handle<Object> fixed = spawn(R"({"position": [7, 7, 7], "components": {"VirtualCamera": {"priority": 11}}})");
    runFor(1.1f);
    EXPECT_EQ(eye(), Vec3(7));

    camera->get<CameraDriver>()->setEnabled(false);
    fixed->destroy();
    runFor(1);
    // With the driver off the camera stays where it was, even though the view it had been showing
    // is gone.
    EXPECT_EQ(eye(), Vec3(7));
    camera->get<CameraDriver>()->setEnabled(true);
    step();
    // One step is enough to get here, so a driver switched on again jumps to its view and does not
    // blend from the old place.
    EXPECT_THAT(eye(), IsNear(Vec3(0, 0, -12), 0.001f));
}

TEST_F(CameraRig, NeverLeavesARoomOrTouchesItsWallsWhateverTheTargetDoes) {
    // Six slabs, 0.1 thick and centred 3.05 m out, close off a room whose inner faces lie 3 m from
    // the origin on each side.
    stage(R"({"repeat": [[90, 0, 0], [-90, 0, 0], 0, 90, 180, 270], "rotation": "= item",
              "components": {"BoxCollider": {"size": [9, 9, 0.1], "center": [0, 0, 3.05]}}})");
    // A fixed seed, so that a failure comes back at the same frame.
    Random whim(3);
    for (int frame = 0; frame < 3000; ++frame) {
        // The target may come within 0.2 m of a wall, much closer than either view's distance, so
        // the camera has to be pulled in.
        const Vec3 place = glm::clamp(target->position() + whim.insideUnitSphere() * 0.5f, -2.8f, 2.8f);
        target->setPose(place, fromEuler(whim.between(-60, 70), static_cast<float>(frame * 7), 0));
        // Switches the view every 100 frames, far at 0 and close at 100, so that blends are tested
        // against the walls as well.
        if (frame % 100 == 0) world().find("Views")->get<Animator>()->play(frame % 200 == 0 ? "far" : "close");
        step();
        const Vec3 reach = glm::abs(eye());
        // Closer to a wall than the near clip, the camera could cut it open and show what lies
        // behind.
        ASSERT_LT(std::max({reach.x, reach.y, reach.z}), 3 - camera->nearClip) << frame;
    }
}

TEST_F(CameraRig, KeepsAFallingTargetInViewAtAnyFrameRate) {
    stage();
    for (const int rate : {30, 90}) {
        fps = rate;
        for (int frame = 0; frame < rate; ++frame) {
            // A fall of 80 m/s: 2.67 m in a step at 30 frames a second, 0.89 m at 90.
            target->setPosition(target->position() + axis::down * (80.0f / static_cast<float>(rate)));
            step();
            // The middle of the viewport is 0.5, so the target must keep between 0.2 and 0.8 from
            // the very first step of the fall.
            ASSERT_THAT(Vec2(camera->worldToViewport(target->position())), IsNear(Vec2(0.5f), 0.3f));
        }
    }
}

TEST_F(CameraRig, KeepsATargetWithItsBackToAWallInSightWithinTheLooksLimits) {
    // A wall 4 m high and a block 1.5 m high, each 0.3 m behind the target as the look turns to face away from it.
    open(R"({"components": {"BoxCollider": {"size": [8, 4, 1], "center": [0, 2, -0.8]}}},
            {"components": {"BoxCollider": {"size": [8, 1.5, 1], "center": [0, 0.75, 3.8]}}},
            {"name": "Target", "position": [0, 0.3, 0]}, {"components": {"Camera": {}, "CameraDriver": {}}},
            {"name": "View", "components": {"VirtualCamera": {"follow": "Target"},
             "ThirdPersonFollow": {"cameraDistance": 5, "elbowRoom": 2, "shoulderOffset": [0, 1.5, 0],
                                   "subjectOffset": [0, 1.1, 0]}}})");
    camera = Camera::main();
    target = world().find("Target");
    // At z = 0 the target looks away from the wall, whose face is at -0.3. At z = 3 it is turned
    // round, with the block's face behind it at 3.3.
    for (const auto& [rate, place, yaw] : {std::tuple{30, Vec3(0, 0.3f, 0), 0.0f}, {90, Vec3(0, 0.3f, 3), 180.0f}}) {
        fps = rate;
        target->setPosition(place);
        for (const float pitch : {0.0f, -45.0f, 30.0f, 70.0f}) {
            target->setRotation(fromEuler(pitch, yaw, 0));
            runFor(1);
            // The same point as the rig's subjectOffset, so the test looks for what the rig is
            // told to keep in sight.
            const Vec3 subject = target->position() + Vec3(0, 1.1f, 0);
            const Vec3 seen = camera->worldToViewport(subject);
            EXPECT_LE(angleDifference(0, toEuler(camera->object().rotation()).x), 70.01f) << rate << " " << pitch;
            EXPECT_TRUE(seen.z > 0 && seen.y > 0 && seen.y < 1) << rate << " " << pitch << ": " << seen.y;
            // The ray ends at the subject, so a hit would mean that something stands between it
            // and the eye.
            EXPECT_FALSE(physics().ray(eye(), subject - eye(), distance(eye(), subject))) << rate << " " << pitch;
        }
    }
}

TEST_F(CameraRig, KeepsATargetPressedIntoACornerUnderLedgesOnTheScreenWhereverTheLookTurns) {
    // Two walls meet 0.3 m behind and beside the target, each with a ledge that juts out over its head.
    open(R"({"components": {"BoxCollider": {"size": [8, 4, 1], "center": [0, 2, -0.8]}}},
            {"components": {"BoxCollider": {"size": [1, 4, 8], "center": [-0.8, 2, 0]}}},
            {"components": {"BoxCollider": {"size": [8, 0.2, 0.6], "center": [0, 2.1, -0.1]}}},
            {"components": {"BoxCollider": {"size": [0.6, 0.2, 8], "center": [-0.1, 2.1, 0]}}},
            {"name": "Target", "position": [0, 0.3, 0]}, {"components": {"Camera": {}, "CameraDriver": {}}},
            {"name": "View", "components": {"VirtualCamera": {"follow": "Target", "fieldOfView": 60},
             "ThirdPersonFollow": {"cameraDistance": 5, "elbowRoom": 2, "shoulderOffset": [0, 1.5, 0],
                                   "subjectOffset": [0, 1.1, 0]}}})");
    camera = Camera::main();
    target = world().find("Target");
    for (const int rate : {30, 90}) {
        fps = rate;
        // The walls lie towards negative x and z: 45 looks straight out of the corner, while 0 and
        // 90 look along one wall with the other behind.
        for (const float yaw : {45.0f, 0.0f, 90.0f})
            for (const float pitch : {0.0f, -45.0f, 70.0f, -20.0f, 40.0f}) {
                target->setRotation(fromEuler(pitch, yaw, 0));
                runFor(1);
                // Anywhere the head may sway to, a few centimetres from where the rig takes it to be.
                for (const Vec3& sway : {Vec3(0), Vec3(0.05f, 0, 0), Vec3(0, 0, 0.05f), Vec3(0, -0.1f, 0)}) {
                    const Vec3 seen = camera->worldToViewport(target->position() + Vec3(0, 1.1f, 0) + sway);
                    // In front of the near clip, and at least a twentieth of the screen away from
                    // its edges.
                    EXPECT_TRUE(seen.z > camera->nearClip &&
                                std::max(std::abs(seen.x - 0.5f), std::abs(seen.y - 0.5f)) < 0.45f)
                        << rate << " fps, yaw " << yaw << ", pitch " << pitch << ": " << seen.x << ", " << seen.y;
                }
                const float looked = angleDifference(0, toEuler(camera->object().rotation()).x);
                // The look may be tilted to keep the target on screen, but not beyond -45 or 70
                // degrees; the 0.01 is for rounding.
                EXPECT_TRUE(looked >= -45.01f && looked <= 70.01f) << rate << " " << yaw << " " << pitch;
            }
    }
}

TEST_F(CameraRig, TrailsAMovingTargetAsFarAtAnyFrameRate) {
    stage();
    const Vec3 velocity{1, 2, 3}; // m/s, with each axis damped alike
    // Where the eye trails at the first rate, which the other rates are measured against.
    std::optional<Vec3> at60;
    for (const int rate : {60, 20, 240}) {
        fps = rate;
        // The target rests for a second, so the lag left from the previous rate has died away
        // before the next run.
        runFor(1);
        for (int frame = 0; frame < rate; ++frame) {
            // Each run lasts one second and covers the same way, in steps of a sixtieth, a
            // twentieth or a 240th of the velocity.
            target->setPosition(target->position() + velocity / static_cast<float>(rate));
            step();
        }
        const Vec3 trail = eye() - target->position();
        if (!at60) at60 = trail;
        EXPECT_THAT(trail, IsNear(*at60, 0.001f)) << rate << " frames a second";
    }
}

} // namespace
} // namespace toehold
