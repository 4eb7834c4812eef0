#include "animation/animator.h"
#include "character/climbing_test.h"
#include "physics/collider.h"

#include <set>

namespace toehold {
namespace {

class ClimbStates : public Climbing {
protected:
    /// Pushes the stick until the hands leave ledge "A" or 4 s have passed, then lets go of it and tells where they
    /// have gone. `played` gets the animator's states on the way.
    std::string pushFromA(Vec2 stick) {
        const ClimbAbility& climb = *player->get<ClimbAbility>();
        const Animator& animator = *player->get<Animator>();
        played.clear();
        hold(stick);
        const bool left = runUntil(
            [&] {
                played.emplace(animator.targetState().name);
                return climb.CurrentCollider() != world().find("A")->get<Collider>();
            },
            4);
        hold(Vec2(0));
        return left ? settle() : "A";
    }

    std::set<std::string> played;
};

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

TEST_F(ClimbStates, AnOuterCornerTakesOnlyAFaceThatTurnsAway) {
    // A block 2.5 m square whose front carries A. Either side may carry a ledge round the corner; C faces the
    // character, like A, from beyond A's end.
    const std::string block = CharacterTest::block({0, 5, 1.5f}, {2.5f, 5, 2.5f}) + "," + ledge("A", {0, 5, 0}, 3);
    struct Case {
        Vec2 stick;
        std::string corner, held, played;
    };
    for (const Case& c :
         {Case{right, ledge("B", {1.5f, 5, 1.5f}, 2.5f, R"(, "rotation": -90)"), "B", "Climb.Right Corner Out"},
          Case{-right, ledge("B", {-1.5f, 5, 1.5f}, 2.5f, R"(, "rotation": 90)"), "B", "Climb.Left Corner Out"},
          Case{right, ledge("C", {1.75f, 5, 0.55f}, 0.5f), "A", ""}}) {
        SCOPED_TRACE(c.corner);
        hang(block + c.corner);
        EXPECT_EQ(pushFromA(c.stick), c.held);
        EXPECT_TRUE(c.played.empty() || played.contains(c.played)) << c.played;
    }
}

TEST_F(ClimbStates, AnInnerCornerTakesOnlyAWallTurnedFarEnoughFromTheHeldOne) {
    // B meets A at its right end, `reach` metres from the hands, swung round from A's line by `turn`.
    const Vec2 mostlyUp = normalized(Vec2(0.4f, 0.92f));
    for (const auto& [turn, reach, stick, held] : {std::tuple{90.0f, 1.75f, right, "B"},
                                                   {60.0f, 1.75f, right, "B"},
                                                   {30.0f, 1.75f, right, "A"},
                                                   {90.0f, 0.75f, mostlyUp, "A"}}) {
        SCOPED_TRACE(fmt::format("{} degrees, {} to the side", turn, stick.x));
        const Vec3 along = fromYaw(turn) * axis::right, middle = Vec3(reach, 5, -0.02f) + along * 1.1f;
        hang(wall() + ledge("A", {reach - 1.75f, 5, 0}, 4) +
             ledge("B", middle, 2.2f, fmt::format(R"(, "rotation": {})", turn)));
        EXPECT_EQ(pushFromA(stick), held);
        EXPECT_TRUE(held != std::string("B") || played.contains("Climb.Hop Right"));
    }
}

} // namespace
} // namespace toehold
