#include "animation/animator.h"
#include "character/climbing_test.h"

namespace toehold {
namespace {

using ClimbStates = Climbing;

TEST_F(ClimbStates, TheBraceIdleIsPlayedOnlyWhenTheHangIsTakenUpAfterATenthOfASecond) {
    play(ledge("A", {0, 2.6f, 0}) + ledge("B", {2, 2.6f, 0}) + wall() + floor(), {0, 0, -0.4f});
    runFor(1); // well after the start of the game, from which the states' clocks count
    press("OnJump");
    ASSERT_TRUE(runUntilIn("ClimbAbility"));
    const Animator& animator = *player->get<Animator>();
    // The catch is a tween of 0.15 s. The still hang after it passes through the idle state in every frame.
    runFor(0.25f);
    EXPECT_EQ(animator.targetState().name, "Climb.Start Climb");
    ASSERT_EQ(settle(), "A");
    runFor(0.5f);

    jump(right);
    const ClimbAbility& climb = *player->get<ClimbAbility>();
    ASSERT_TRUE(runUntil([&] { return !climb.isHanging(); }));
    ASSERT_TRUE(runUntil([&] { return climb.isHanging(); }));
    step();
    EXPECT_EQ(animator.targetState().name, "Climb.Brace Idle") << "after the hop";
    EXPECT_EQ(settle(), "B");
}

TEST_F(ClimbStates, APullUpIsBracedWithTheFeetOnAWallAndFreeWithout) {
    for (const auto& [top, pullUp] :
         {std::pair{wall(5), "Climb.Climb up"}, {block({0, 5, 1.75f}, {9, 0.2f, 3}) + ",", "Climb.Hang Climb up"}}) {
        SCOPED_TRACE(pullUp);
        hang(top);
        jump(Vec2(0));
        const Animator& animator = *player->get<Animator>();
        const auto state = [&] { return animator.targetState().name; };
        ASSERT_TRUE(runUntil([&] { return state().find("limb up") != std::string::npos; }));
        EXPECT_EQ(state(), pullUp);
    }
}

} // namespace
} // namespace toehold
