/*
 * Checks the conventions that rotation code relies on, the smoothing helpers and the curves. The
 * smoothing tests run the same stretch of time at several frame rates and compare where each ends.
 */
#include "core/curve.h"
#include "core/math.h"

#include <gtest/gtest.h>

namespace toehold {
namespace {

TEST(Math, AnglesFollowTheGamesConventions) {
    EXPECT_LT(distance(fromYaw(90) * axis::forward, axis::right), 1e-6f);
    EXPECT_LT(distance(fromEuler(90, 0, 0) * axis::forward, axis::down), 1e-6f);
    // Roll comes first: it turns right to up, pitch then turns that to forward, and yaw to right.
    EXPECT_LT(distance(fromEuler(90, 90, 90) * axis::right, axis::right), 1e-6f);
    EXPECT_FLOAT_EQ(yawOf(Vec3(-1, 5, 0)), -90);
    // Read from a rotation, a yaw of -10 comes back as 350, while the direction above gave -90.
    EXPECT_NEAR(yawOf(fromEuler(20, -10, 0)), 350, 1e-3);

    // At a pitch of 90 or -90 different angles describe the same rotation, so the rotations are
    // compared and not the angles.
    for (const Vec3& angles : {Vec3(10, 20, 30), Vec3(-80, 200, 5), Vec3(90, 40, 10), Vec3(-90, 0, 70), Vec3(0)})
        EXPECT_LT(angleBetween(fromEuler(toEuler(fromEuler(angles))), fromEuler(angles)), 0.05f) << angles.x;
}

TEST(Math, LookRotationFacesItsDirectionEvenStraightUp) {
    for (const Vec3& direction : {Vec3(1, 2, 3), axis::back, axis::up, axis::down})
        EXPECT_LT(angleBetween(lookRotation(direction) * axis::forward, direction), 1e-3f);
    EXPECT_NEAR((lookRotation({1, 2, 3}) * axis::right).y, 0, 1e-6);
    EXPECT_EQ(lookRotation(Vec3(0)), noRotation);
}

TEST(Math, SmoothingTakesTheShortWayAtAnyFrameRate) {
    const auto after = [](int fps) {
        float angle = 350, velocity = 0;
        for (int i = 0; i < fps / 10; ++i) angle = smoothDampAngle(angle, 10, velocity, 0.12f, 1.0f / float(fps));
        return angle;
    };
    // The short way from 350 to 10 leads up through 360, and the angle is not wrapped there. The
    // long way would take it below 350.
    EXPECT_TRUE(after(30) > 355 && after(30) < 370);
    EXPECT_NEAR(after(30), after(240), 0.01);
}

TEST(Math, ASmoothingShareKeepsItsFigureAt60AndCoversTheSameGroundAtAnyRate) {
    const float rate = rateOfShareAt60(0.1f);
    EXPECT_NEAR(smoothingShare(rate, 1.0f / 60), 0.1f, 1e-6f);
    const auto leftAfterASecond = [&](int fps) {
        float left = 1;
        // A share of 0.1 at 60 frames a second leaves 0.9 each frame. At 30 a frame must take
        // 0.19, since 0.9 * 0.9 leaves 0.81.
        for (int i = 0; i < fps; ++i) left -= left * smoothingShare(rate, 1.0f / float(fps));
        return left;
    };
    EXPECT_NEAR(leftAfterASecond(30), leftAfterASecond(60), 1e-5f);
    EXPECT_NEAR(leftAfterASecond(240), leftAfterASecond(60), 1e-5f);
    EXPECT_EQ(smoothingShare(rate, 0), 0);
}

TEST(Curve, PassesItsKeysWithTheirSlopesAndIsLevelBeyond) {
    EXPECT_FLOAT_EQ(Curve::linear().at(0.3f), 0.3f);
    // The smooth curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::smooth().at(0.25f), 0.15625f);
    const Curve hill{{{1, 5}, {2, 9}, {4, 1}}};
    EXPECT_EQ(Vec4(hill.at(0), hill.at(2), hill.at(3), hill.at(9)), Vec4(5, 9, 5, 1));
}

} // namespace
} // namespace toehold
