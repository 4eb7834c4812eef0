/*
 * Pins down the edge cases of small helpers for direction, colour, rotation and time, where a
 * changed comparison or rounding would otherwise go unnoticed.
 */
#include "data/zelk.h"

#include "data/pdata.h"
#include "scene/world.h"

#include <gtest/gtest.h>

namespace toehold {
namespace {

TEST(Zelk, BesideCountsAsBehind) {
    World world;
    const Handle<Object> player = world.create("Player");
    player->setPosition({5, 0, 5});
    // The player looks along z, so only z matters: 6 lies ahead of its 5, while a point level with
    // it at 5 does not count.
    EXPECT_TRUE(Zelk::IsObjectInFront(*player, Vec3(0, 0, 6)));
    EXPECT_FALSE(Zelk::IsObjectInFront(*player, Vec3(9, 0, 5)));
    EXPECT_FALSE(Zelk::IsObjectInFront(*player, *world.create("At the origin")));
}

TEST(Zelk, TheGradientRunsFromItsEndToItsStart) {
    EXPECT_EQ(Zelk::GetGradientColor(colors::red, colors::clear, 1.5f), colors::red);
    // The share is held within 0 to 1, and 0 gives the second colour, not the first.
    EXPECT_EQ(Zelk::GetGradientColor(colors::red, colors::clear, -0.2f), colors::clear);
    EXPECT_EQ(Zelk::GetGradientColor(colors::red, colors::clear, 0.25f), (Color{0.25f, 0, 0, 0.25f}));
}

TEST(Zelk, LooksAtATargetWithoutTilting) {
    EXPECT_LT(angleBetween(Zelk::LookAtTarget({1, 0, 1}, {4, 9, 1}), fromYaw(90)), 0.1f);
    // With the height ignored, a target straight overhead leaves no direction to turn to.
    EXPECT_EQ(Zelk::LookAtTarget({1, 0, 1}, {1, 9, 1}), noRotation);
}

TEST(Zelk, FormatsMinutesAndSeconds) {
    // Seconds are cut, not rounded, and minutes run on past 59 with no hours: 6000 seconds are 100
    // minutes.
    EXPECT_EQ(Zelk::TimeFormat(59.9f), "00 : 59");
    EXPECT_EQ(PDATA::convertIntoTimeFormat(125), "02 : 05");
    EXPECT_EQ(PDATA::convertIntoTimeFormat(6000), "100 : 00");
}

} // namespace
} // namespace toehold
