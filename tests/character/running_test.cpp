/*
 * Plays a whole character through small scenes and checks how it moves: running, jumping,
 * climbing, landing, rolling, strafing, and what its camera target does. Each test builds a scene
 * with play() or open(), feeds it input through hold(), press(), messages or the mouse, advances
 * the world and then reads position, velocity, animator state or the running ability. Where the
 * frame rate matters it is put in fps before the scene is built. Loops build the scene anew for
 * each case when an earlier case would spoil the next one.
 */
#include "animation/animator.h"
#include "character/abilities/air_control_ability.h"
#include "character/character_test.h"
#include "character/components/camera_target_follow.h"
#include "character/components/rigidbody_mover.h"
#include "level/custom_abilityes.h"

namespace toehold {
namespace {

// The test parameter is the frame rate. It goes into fps in the constructor, so it is in force
// before a test body builds its scene.
class Running : public CharacterTest, public ::testing::WithParamInterface<int> {
protected:
    Running() { fps = GetParam(); }
};

TEST_P(Running, ReachesFullSpeedQuicklyAndStopsWithinAStride) {
    play(floor());
    hold({1, 0});
    runFor(0.4f);
    EXPECT_THAT(body->velocity, IsNear(Vec3(5.3f, 0, 0), 0.01f));
    EXPECT_THAT(player->forward(), IsNear(axis::right, 0.02f));

    // From the frame in which it begins to slow down: the stick reaches the body a frame or two after it is let go.
    hold(Vec2(0));
    // 5.2 is just under the full speed of 5.3, so the wait ends in the first frame seen braking.
    // At 30 frames a second a single frame at full speed covers 0.18 of the 0.75 allowed below, so
    // starting the measurement too early would matter.
    ASSERT_TRUE(runUntil([&] { return body->velocity.x < 5.2f; }, 0.1f));
    const float slowing = player->position().x;
    runFor(0.5f);
    EXPECT_EQ(body->velocity, Vec3(0));
    EXPECT_LT(player->position().x - slowing, 0.75f);
}

TEST_P(Running, AJumpReachesItsHeightAndIsCountedOnce) {
    play(floor());
    runFor(0.2f);
    press("OnJump");
    float highest = 0;
    // The condition also does work: it records the highest point and sends the second press. The
    // wait ends when Locomotion takes over again after the landing.
    ASSERT_TRUE(runUntil([&] {
        highest = std::max(highest, player->position().y);
        // The message carries true only on the way up above 0.5. On the way down it carries false,
        // so no press is still held at touchdown to start a second jump and spoil the count.
        player->send("OnJump", highest > 0.5f && body->velocity.y > 0); // of no use in the air
        return ability() == "Locomotion";
    }));
    EXPECT_NEAR(highest, player->get<Pellor::Abilities::AirControlAbility>()->jumpHeight, 0.08f);
    EXPECT_EQ(player->get<CustomAbilityes>()->jumpcount, 1);
}

TEST_P(Running, ClearsTheWidestGapThatCoursesMayHave) {
    for (const float gap : {4.4f, 5.4f}) {
        // The first block ends at z 0 and the second begins at z = gap, for its centre is at gap +
        // 5 and it is 10 long. Both tops are at height 20.
        play(block({0, 20, -5}, {4, 1, 10}) + "," + block({0, 20, gap + 5}, {4, 1, 10}), {0, 20, -4});
        hold({0, 1});
        // Taking off within the last 0.2 before the edge uses nearly the whole block, so the
        // result measures the jump and not an early start.
        ASSERT_TRUE(runUntil([&] { return player->position().z > -0.2f; }));
        press("OnJump");
        runFor(1.2f);
        // After 1.2 s a player who made it stands at about 20 and one who missed is well below.
        // The gap of 4.4 must be cleared and the gap of 5.4 must not, so a jump that grows too
        // long fails as well.
        EXPECT_EQ(player->position().y > 19.9f, gap < 5) << gap;
    }
}

TEST_P(Running, StaysOnItsFeetOverStairsAndASteepRamp) {
    // The flat top is at height 2 from z 5 to 7. The ramp hangs from its far edge: 4 long at 40
    // degrees it drops about 2.6, more than the 2 it needs to meet the floor.
    std::string hill = floor() + "," + block({0, 2, 6}, {4, 2, 2}) +
                       R"(, {"position": [0, 2, 7], "rotation": [40, 0, 0],
                             "components": {"BoxCollider": {"size": [4, 1, 4], "center": [0, -0.5, 2]}}})";
    // Nine steps rise by 0.2 from 0.2 to 1.8. Each is 0.7 deep but only 0.35 further on than the
    // last, so they overlap and leave no gaps, and the last one, ending at z 5.2, runs into the
    // flat top.
    for (int i = 1; i < 10; ++i) hill += "," + block({0, 0.2f * float(i), 1.7f + 0.35f * float(i)}, {4, 0.2f, 0.7f});
    play(hill);
    runFor(0.2f);
    for (const float way : {1.0f, -1.0f}) {
        hold({0, way});
        // The product turns one condition into two goals: going forward it ends past z 11, going
        // back it ends below z 0. It also ends as soon as another ability takes over, so that the
        // check below can name that ability and the place.
        EXPECT_TRUE(
            runUntil([&] { return ability() != "Locomotion" || (player->position().z - 5.5f) * way > 5.5f; }, 3));
        EXPECT_EQ(ability(), "Locomotion") << "at z " << player->position().z << " going " << way;
    }
}

// The name generator puts the rate itself in each test's name, so a failure shows at which frame
// rate it happened.
INSTANTIATE_TEST_SUITE_P(FramesASecond, Running, ::testing::Values(30, 60, 90), ::testing::PrintToStringParamName());

using Character = CharacterTest;

// From where it is seen in the frame that reads the stick, the run gains and gives up ground along one curve at any
// frame rate: as much as speeds that step a share of rate / 60 of the way in each frame give at 60 frames a second.
TEST_F(Character, ARunSpeedsUpAndSlowsDownAlongOneCurveAtAnyFrameRate) {
    constexpr float fullSpeed = 5.3f;
    // Each pair says whether the stick is let go or pushed, and for how long the ground is
    // measured. The short times catch the steep start of the curve, the long ones what adds up
    // over it.
    const std::pair<bool, float> cases[] = {{false, 0.1f}, {false, 0.5f}, {true, 0.1f}, {true, 1}};
    for (const int rate : {20, 30, 60, 90, 240}) {
        fps = rate;
        for (const auto& [letGo, seconds] : cases) {
            const float ground = groundAfterTheStickChanges(letGo, seconds);
            // Divided by 60 whatever the rate under test, because the reference curve is the one
            // of 60 frames a second.
            const float share = player->get<Pellor::Components::RigidbodyMover>()->SpeedChangeRate / 60;
            // Setting off goes from 0 to 5.3 and letting go from 5.3 to 0, which is why the two
            // speeds swap places.
            EXPECT_NEAR(ground, groundAtSixty(share, letGo ? fullSpeed : 0, letGo ? 0 : fullSpeed, seconds), 0.01f)
                << rate << " fps, " << (letGo ? "letting go" : "setting off") << ", " << seconds << " s";
        }
    }
}

TEST_F(Character, OnlyALongFallLandsHardAndAPauseDuringItChangesNothing) {
    for (const float height : {5.0f, 8.0f}) {
        play(floor(), axis::up * height);
        ASSERT_TRUE(runUntil([&] { return player->position().y < 0.01f; }));
        runFor(0.1f);
        // 6 merely lies between the two heights: the fall from 5 must land softly and the one from
        // 8 hard.
        EXPECT_EQ(player->get<Animator>()->targetState().isName("Air.Hard Land"), height > 6);

        // Frames without any game time are where a speed worked out as distance over time would
        // become infinite or not a number, and it would stay so after the pause.
        world().clock().timeScale = 0;
        step(3);
        world().clock().timeScale = 1;
        EXPECT_TRUE(isFinite(body->velocity));
        EXPECT_TRUE(runUntilIn("Locomotion"));
    }
}

TEST_F(Character, AStallAtTheEndOfAHardLandingEndsItAllTheSame) {
    play(floor(), axis::up * 8.0f);
    const Animator& animator = *player->get<Animator>();
    // Both halves are needed: during a blend the clip may already be named while the move into or
    // out of it is still going on.
    const auto landing = [&] { return animator.currentState().isName("Air.Hard Land") && !animator.inTransition(); };
    ASSERT_TRUE(runUntil(landing));
    // Stopping at 0.9 leaves a tenth of the clip, so the single long step below jumps over its end
    // without any frame falling near it.
    ASSERT_TRUE(runUntil([&] { return animator.currentState().normalizedTime >= 0.9f; }));
    world().step(0.3f); // past the end of the clip, and into what would be its next lap
    EXPECT_TRUE(runUntil([&] { return ability() != "AirControlAbility"; }, 0.1f));
}

TEST_F(Character, ASpectatorsCameraGlidesAsFastAtAnyFrameRate) {
    for (const int rate : {30, 60, 90}) {
        fps = rate;
        open(R"({"name": "Racer", "children": [{"name": "Target", "components": {"CameraTargetFollow": {}}}]})");
        const Handle<Object> target = world().find("Target");
        // The mode is set while target and racer are both at the origin, so the racer's move to x
        // 1 leaves a known distance of 1 to glide over.
        target->get<Pellor::Components::CameraTargetFollow>()->SetupSpetatorMode();
        world().find("Racer")->setPosition({1, 0, 0});
        runFor(0.2f);
        // At 60 frames a second each frame closes 5/60 of what is left. In 0.2 s that is 12
        // frames, leaving 0.917 to the power 12, or 0.35, so the target should be near 0.65 at
        // each rate.
        EXPECT_NEAR(target->position().x, 1 - std::pow(1 - 5.0f / 60, 60 * 0.2f), 0.003f) << rate;
    }
}

TEST_F(Character, AKnockDownOrAPadDuringAHardLandingDoesNotLeaveItLandingForGood) {
    // Two ways to break into the landing: a stun by a car, and the upward push of a pad. Either
    // could cut off the step that normally ends the landing.
    for (const bool knockedDown : {true, false}) {
        play(floor(), axis::up * 8.0f);
        ASSERT_TRUE(runUntil([&] { return player->get<Animator>()->targetState().isName("Air.Hard Land"); }));
        runFor(0.2f);
        CustomAbilityes& rules = *player->get<CustomAbilityes>();
        if (knockedDown) rules.StunPlayer(AtteckType::Car, *world().create("Car"), 1);
        else rules.AddBouceForce(10, 0);
        // Only the pad has to throw the player up; for the knock-down the first operand is already
        // true and no time is spent waiting.
        EXPECT_TRUE(knockedDown || runUntil([&] { return player->position().y > 2; }, 1));
        EXPECT_TRUE(runUntilIn("Locomotion", 6)) << knockedDown;
    }
}

TEST_F(Character, WedgedInTheAirItIsPutOnTheNearestGround) {
    // The tops are at (0, 1, 2.5) and (2.5, 0.5, 0), about 2.69 and 2.55 from the player at the
    // origin, so the second is the nearer by a small margin.
    play(block({0, 1, 2.5f}, Vec3(1)) + "," + block({2.5f, 0.5f, 0}, Vec3(1)));
    // With neither gravity nor speed the body hangs where it is, which stands in for being wedged.
    body->useGravity = false;
    body->velocity = Vec3(0);
    // The rescue has to come between 2.8 s and 3.2 s: the player is still in place at the first
    // check and on top of the nearer block at the second.
    runFor(2.8f);
    EXPECT_THAT(player->position(), IsNear(Vec3(0), 0.1f));
    runFor(0.4f);
    EXPECT_THAT(player->position(), IsNear(Vec3(2.5f, 0.5f, 0), 0.01f));
}

TEST_F(Character, TheWalkKeyChoosesTheSpeedByTheMovementStyle) {
    // Each entry gives the style, then the speed with the key up and with it down. HoldToWalk, for
    // example, runs at 5.3 and drops to 2 while the key is held; DoNothing ignores the key.
    for (const auto& [style, released, held] :
         {std::tuple{"HoldToWalk", 5.3f, 2.0f}, {"HoldToRun", 2.0f, 5.3f}, {"DoNothing", 5.3f, 5.3f}}) {
        character = fmt::format(
            R"({{"template": "player", "components": {{"Locomotion": {{"movementByKey": "{}"}}}}}})", style);
        play(floor());
        hold({0, 1});
        for (const bool walk : {false, true}) {
            player->send("OnWalk", walk);
            runFor(0.6f);
            EXPECT_NEAR(body->velocity.z, walk ? held : released, 0.01f) << style;
        }
    }
}

// What a frame reads reaches the moves in that frame: a run lets go at once, and a tilt with a press rolls its way,
// whether the press comes as a message or, on the keyboard controller, from a key.
TEST_F(Character, TheMovesActOnTheInputOfTheFrameThatReadsIt) {
    // The keyboard controller takes the place of CSPlayerController and is told by name which
    // object is its camera target.
    const std::string keyboard = R"({"template": "player", "components": {
        "CSPlayerController": null, "TPSPlayerController": {"CameraTarget": "CameraTarget"}}})";
    for (const auto& [controls, byKey] : {std::pair{character, false}, {keyboard, false}, {keyboard, true}}) {
        SCOPED_TRACE(controls + (byKey ? " by key" : " by message"));
        character = controls;
        play(floor());
        hold({1, 0});
        runFor(0.6f);
        const Animator& legs = *player->get<Animator>();
        const float running = legs.getFloat("Speed");
        hold({0, 0});
        step();
        // One frame after the release the animator's speed must already be lower. Input that
        // reached the moves a frame late would leave it unchanged here.
        EXPECT_LT(legs.getFloat("Speed"), running - 0.05f);

        // The run has to die out first, so that the speed measured below comes from the roll
        // alone.
        runFor(1);
        // Taken before the roll and flattened to the ground, since the stick's backward direction
        // is relative to the camera.
        const Vec3 behind = -horizontal(player->get<Pellor::Controller::PlayerController>()->CameraTarget->forward());
        hold({0, -1});
        if (byKey) input().press(Key::Shift);
        else player->send("OnRoll", true);
        step();
        EXPECT_EQ(ability(), "Roll");
        runFor(0.2f);
        EXPECT_THAT(normalized(horizontal(body->velocity)), IsNear(normalized(behind), 0.01f));
    }
}

TEST_F(Character, KnowsWhatItStandsOn) {
    play(floor());
    const auto mover = player->get<Pellor::Components::IMover>();
    runFor(0.2f);
    // The floor is the collider the lookup finds, and identity is compared, not mere contact. In
    // the air the answer must turn to null and not keep the last ground.
    EXPECT_EQ(mover->GetGroundCollider(), world().find<BoxCollider>().get());
    press("OnJump");
    runFor(0.2f);
    EXPECT_EQ(mover->GetGroundCollider(), nullptr);
}

TEST_F(Character, StrafesFacingTheCameraWhileZoomIsHeld) {
    play(floor());
    // Zoom stays on until the message with false below. Without it the same stick would turn the
    // player to face along x at 5.3; with it the player goes sideways at 2 and keeps facing
    // forward.
    press("OnZoom");
    hold({1, 0});
    runFor(1);
    EXPECT_THAT(body->velocity, IsNear(Vec3(2, 0, 0), 0.01f));
    EXPECT_THAT(player->forward(), IsNear(axis::forward, 0.001f));
    player->send("OnZoom", false);
    EXPECT_TRUE(runUntilIn("Locomotion", 0.1f));
}

TEST_F(Character, PausedInputStillLooksAroundAndClearedInputDoesNot) {
    play(floor());
    // Gives look, stick and jump in one frame and returns where the camera target points, so both
    // cases get exactly the same input.
    const auto lookDown = [&] {
        input().moveMouse(Vec2(0), {100, -9000});
        hold({0, 1});
        press("OnJump");
        step();
        return toEuler(controller->CameraTarget->rotation());
    };
    controller->ClearInputs();
    EXPECT_THAT(lookDown(), IsNear(Vec3(0), 0.01f));
    controller->PauseInput(true);
    // 100 px across gives 15 degrees, 0.15 a pixel. At that rate 9000 px would be far more than a
    // full turn, so the pitch stops at TopClamp.
    EXPECT_THAT(lookDown(), IsNear(Vec3(controller->TopClamp, 15, 0), 0.01f));
    // Covers both calls: neither the stick nor the jump they sent may have moved the player.
    EXPECT_THAT(player->position(), IsNear(Vec3(0), 0.001f));
}

TEST_F(Character, TheCameraTargetGoesWithItsPlayerUnlessItIsSpectating) {
    for (const bool spectating : {false, true}) {
        play(floor());
        const Handle<Object> target = controller->CameraTarget;
        // The player starts at the origin, so the target's first position is also its offset from
        // the player.
        const Vec3 offset = target->position();
        hold({1, 0});
        runFor(0.5f);
        EXPECT_THAT(target->position(), IsNear(player->position() + offset, 1e-4f));

        if (spectating) target->get<Pellor::Components::CameraTargetFollow>()->SetupSpetatorMode();
        player->destroy();
        step(3);
        // The handle reads as null once its object is gone. A target that spectates must outlive
        // the player; otherwise it goes with it.
        EXPECT_EQ(target != nullptr, spectating);
    }
}

} // namespace
} // namespace toehold
