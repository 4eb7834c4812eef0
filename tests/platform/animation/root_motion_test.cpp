/*
 * Checks that clips move their object by the same way at 30, 60 and 90 frames per second. start()
 * takes the frame rate from the test's parameter, bakes the clips and places the object at (10, 0,
 * 0) with a yaw of 90 before it plays a state. Expected positions are therefore turned: the clip's
 * forward is the world's x, and its right is the world's -z.
 */
#include "support/animation_test.h"

namespace toehold {
namespace {

class RootMotionTest : public AnimationTest, public testing::WithParamInterface<int> {
protected:
    Animator& start(const std::string& state) {
        fps = GetParam();
        bake(R"(
            "corner": {"length": 0.75, "keys": [{"t": 1, "root": [1, 0.5, 2], "rootTurn": 90}]},
            "shimmy": {"length": 0.35, "loop": true, "travel": [2, 0, 0]},
            "climb": {"length": 1, "keys": [
                {"t": 0, "RightFoot": {"at": [0.1, 0, 0]}},
                {"t": 0.9, "RightFoot": {"at": [0.1, 0.2, 0.3]}},
                {"t": 0.7, "root": [0, 1.5, 0.2]}, {"t": 0.9, "root": [0, 1.5, 0.6]}]})");
        Animator& animator = animate(R"("states": {"Corner": {"clip": "test/corner"}, "Climb": {"clip": "test/climb"},
            "Shimmy": {"clip": "test/shimmy"}, "Back": {"clip": "test/shimmy", "speed": -0.5}})");
        animator.applyRootMotion = true;
        animator.object().setPose({10, 0, 0}, fromYaw(90));
        animator.play(state);
        return animator;
    }
};

TEST_P(RootMotionTest, CarriesTheObjectTheWholeWayAndNoFurther) {
    const Object& object = start("Corner").object();
    runFor(2);
    // The root's (1, 0.5, 2) becomes 2 along x, 0.5 up and -1 along z. The clip ends after 0.75 s,
    // and the rest of the 2 s must add nothing.
    EXPECT_THAT(object.position(), IsNear(Vec3(12, 0.5f, -1), 1e-3f));
    EXPECT_THAT(object.forward(), IsNear(axis::back, 1e-3f));
}

TEST_P(RootMotionTest, GoesOnAcrossTheSeamOfALoopInBothDirections) {
    Animator& animator = start("Shimmy");
    runFor(2);
    // Travel is per second: 2 s at 2 m/s make 4 m, across more than five seams. Backwards at half
    // speed, 3 s then give back 3 m.
    EXPECT_THAT(animator.object().position(), IsNear(Vec3(10, 0, -4), 1e-3f));
    animator.play("Back");
    runFor(3);
    EXPECT_THAT(animator.object().position(), IsNear(Vec3(10, 0, -1), 1e-3f));
}

TEST_P(RootMotionTest, MatchingPutsTheSoleOnItsTargetDespiteAShove) {
    Animator& animator = start("Climb");
    const Vec3 target(11.2f, 2, 0.3f);
    animator.matchTarget({.position = target, .part = BodyPart::RightFoot, .startTime = 0.4f, .endTime = 0.9f});
    runFor(0.3f);
    EXPECT_NEAR(animator.object().position().z, 0, 1e-4) << "it has not begun";
    runFor(0.3f);
    animator.object().setPosition(animator.object().position() + axis::down * 0.2f);
    EXPECT_TRUE(animator.isMatchingTarget());
    runFor(0.4f);
    EXPECT_FALSE(animator.isMatchingTarget());
    // A correction worked out once at the start would end 0.2 m low after the shove. The target is
    // for the sole, and the foot bone sits 0.09 m above it.
    EXPECT_THAT(animator.bonePosition(HumanBone::RightFoot), IsNear(target + axis::up * 0.09f, 1e-3f));
}

TEST_P(RootMotionTest, MatchingHeedsItsWeightsAndEndsWithItsState) {
    Animator& animator = start("Corner");
    animator.matchTarget(
        {.position = {0, 3, 0}, .rotation = fromYaw(200), .positionWeight = axis::up, .rotationWeight = 1});
    runFor(1);
    EXPECT_NEAR(animator.object().position().y, 3, 1e-3);
    // Only the height is matched. The target's x of 0 has no weight, so the clip still carries the
    // object to about 12.
    EXPECT_GT(animator.object().position().x, 11);
    EXPECT_NEAR(yawOf(animator.object().rotation()), 200, 0.1);

    animator.play("Climb");
    animator.matchTarget({.position = {0, 50, 0}});
    // The match towards a height of 50 belongs to Climb and must end with it, even when the fade
    // takes no time.
    animator.crossFade("Shimmy", 0);
    EXPECT_FALSE(animator.isMatchingTarget());
    runFor(1);
    EXPECT_NEAR(animator.object().position().y, 3, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, RootMotionTest, testing::Values(30, 60, 90),
                         testing::PrintToStringParamName());

} // namespace
} // namespace toehold
