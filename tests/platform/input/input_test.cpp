/*
 * Feeds key presses, touches and typed text in by hand and checks what the game sees of them after
 * each step. Events wait until the next step, and one that would hide another is held back for a
 * later one.
 */
#include "input/input.h"
#include "support/world_test.h"

namespace toehold {
namespace {

using InputTest = WorldTest;

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost) {
    input().press(Key::Space);
    input().release(Key::Space);
    input().touch(1, {10, 10});
    input().touch(1, {14, 13});
    input().lift(1);
    input().touch(1, {50, 50});

    step();
    EXPECT_TRUE(input().wentDown(Key::Space) && input().isHeld(Key::Space));
    EXPECT_EQ(input().touches().at(0).stage, Touch::Stage::Began);
    // The place where the finger came down, although it had moved on before the step.
    EXPECT_EQ(input().touches().at(0).position, Vec2(10, 10));
    step();
    EXPECT_FALSE(input().wentDown(Key::Space) || input().isHeld(Key::Space));
    EXPECT_EQ(input().touches().at(0).stage, Touch::Stage::Ended);
    EXPECT_EQ(input().touches().at(0).position, Vec2(14, 13));
    step();
    // The second touch has the same id as the first, so it begins only once the first has been
    // seen to end.
    EXPECT_EQ(input().touches().at(0).stage, Touch::Stage::Began);
    step();
    EXPECT_EQ(input().touches().at(0).stage, Touch::Stage::Stationary);
}

TEST_F(InputTest, TypingHidesTheKeysFromTheGameButNotTheBackKey) {
    input().press(Key::W);
    input().press(Key::D);
    step();
    // Two keys give a diagonal of length 1, not 1.41.
    EXPECT_THAT(input().moveAxes(), IsNear(Vec2(std::sqrt(0.5f)), 1e-6f));

    input().typing = true;
    input().press(Key::Escape);
    input().type("w");
    step();
    EXPECT_EQ(input().moveAxes(), Vec2(0));
    EXPECT_TRUE(input().backPressed());
    EXPECT_EQ(input().typedText(), "w");
}

} // namespace
} // namespace toehold
