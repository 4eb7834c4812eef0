/*
 * Runs the player on a kinematic character controller and checks that it runs, climbs, jumps,
 * falls, crouches and hangs as it should. The fixture swaps the components in the text that the
 * player is made from, and each test then plays a scene, holds the stick and measures where the
 * player gets to. Expected positions follow from the scenery's faces, the capsule's radius and a
 * gap of about 2 cm that the controller keeps.
 */
#include "character/character_test.h"
#include "character/components/mover.h"

namespace toehold {
namespace {

using Pellor::Components::Mover;

/// The player, with a character controller in place of its rigid body.
class KinematicCharacter : public CharacterTest {
protected:
    KinematicCharacter() {
        // This has to be set before a scene is played, since the player is made from it. A null
        // takes the template's component out, so that the rigid body and its mover don't move the
        // player as well.
        character = R"({"template": "player", "components": {
            "CapsuleCollider": null, "RigidBody": null, "RigidbodyMover": null,
            "CharacterController": {"height": 1.7, "radius": 0.26},
            "Mover": {"Gravity": -18, "GroundLayers": ["Default", "Ledge", "Step"]}}})";
    }

    /// A slab that rises toward +z from z = 2.
    static std::string ramp(float degrees) {
        // The box is shifted by half its height and half its length, so it turns about the front
        // edge of its top. That edge stays at y = 0, z = 2 for any angle, and the slab meets the
        // floor without a step.
        return fmt::format(R"({}, {{"position": [0, 0, 2], "rotation": [{}, 0, 0],
            "components": {{"BoxCollider": {{"size": [10, 1, 20], "center": [0, -0.5, 10]}}}}}})",
                           floor(), -degrees);
    }
};

TEST_F(KinematicCharacter, RunsAndSlidesAlongAWall) {
    play(floor() + "," + block({0, 3, 3.5f}, {40, 3, 1}));
    hold({0, 1});
    runFor(0.5f);
    EXPECT_NEAR(player->get<CharacterController>()->velocity().z, 5.3, 0.11);
    hold(normalized(Vec2(1, 0.5f)));
    runFor(2);
    // The wall's face is at z = 3.5 - 0.5 = 3; less the radius of 0.26 and a gap of 0.02, that
    // leaves 2.72.
    EXPECT_NEAR(player->position().z, 2.72, 0.02);
    EXPECT_GT(player->position().x, 3);
    EXPECT_TRUE(player->get<CharacterController>()->isGrounded());
}

TEST_F(KinematicCharacter, WalksUpOnlyLowStepsAndGentleSlopes) {
    // Both steps begin at z = 12 - 10 = 2, and their tops are 0.28 and 0.4 m high.
    const std::pair<std::string, bool> cases[] = {{floor() + "," + block({0, 0.28f, 12}, {4, 1, 20}), true},
                                                  {floor() + "," + block({0, 0.4f, 12}, {4, 1, 20}), false},
                                                  {ramp(35), true},
                                                  {ramp(55), false}};
    for (const auto& [scenery, climbs] : cases) {
        play(scenery);
        hold({0, 1});
        runFor(2);
        EXPECT_EQ(player->position().z > 3, climbs) << scenery;
        // The limit lies just under the lower step's top of 0.28; on the 35 degree ramp the player
        // is higher still, 0.7 m up at z = 3.
        EXPECT_EQ(player->position().y > 0.27f, climbs) << scenery;
        // The way up has to be walked, not climbed by some other ability.
        EXPECT_EQ(ability(), "Locomotion") << scenery;
    }
}

TEST_F(KinematicCharacter, StandsStillOnASlopeAndSlidesOffACliff) {
    // At z = 5 the ramp is 3 * tan 35° = 2.1 m high, so the player first drops 0.9 m. The first
    // second is for that landing.
    play(ramp(35), {0, 3, 5});
    runFor(1);
    const Vec3 standing = player->position();
    runFor(1);
    EXPECT_THAT(player->position(), IsNear(standing, 1e-3f));

    // Here the slab is 1.8 * tan 70° = 4.9 m high, about a metre below the start. It is too steep
    // to stand on, so the player must not count as grounded and has to reach the floor.
    play(ramp(70), {0, 6, 3.8f});
    runFor(0.3f);
    EXPECT_FALSE(player->get<Mover>()->IsGrounded());
    ASSERT_TRUE(runUntil([&] { return player->position().y < 0.05f; }, 2));
}

TEST_F(KinematicCharacter, JumpsItsHeightAndSurvivesALongFall) {
    play(floor(), {0, 300, 0});
    // The height is asked for as well, because the ability alone could match before the fall has
    // begun.
    ASSERT_TRUE(runUntil([&] { return player->position().y < 1 && ability() == "Locomotion"; }, 15));
    EXPECT_NEAR(player->position().y, 0.02, 0.005);
    runFor(0.2f);
    press("OnJump");
    float highest = 0;
    // The comma operator records the height in each check before it looks at the ability. The
    // press must already have ended Locomotion, or the wait would be over at once.
    ASSERT_TRUE(runUntil([&] { return highest = std::max(highest, player->position().y), ability() == "Locomotion"; }));
    EXPECT_NEAR(highest, 1.35, 0.1);
}

TEST_F(KinematicCharacter, CrouchesUnderABeamThatStopsItStanding) {
    play(floor() +
         R"(, {"name": "Gate", "template": "kit/moves/low_beam", "with": {"hint": true}, "position": [0, 0, 5]})");
    const Handle<Object> banner = world().find("Gate/Banner");
    EXPECT_FALSE(banner->isActive());
    hold({0, 1});
    runFor(2);
    EXPECT_LT(player->position().z, 4.8f);
    EXPECT_TRUE(banner->isActive()) << "it sets off triggers";
    press("OnCrouch");
    runFor(1.5f);
    EXPECT_GT(player->position().z, 6);
    EXPECT_FALSE(banner->isActive());
}

TEST_F(KinematicCharacter, CatchesALedgeAndPullsUp) {
    play(floor() + "," + block({0, 2.7f, 4.25f}, {4, 2.7f, 4}) +
         R"(, {"template": "kit/ledge", "position": [0, 2.7, 2]})");
    hold({0, 1});
    ASSERT_TRUE(runUntil([&] { return player->position().z > 0.8f; }));
    press("OnJump");
    ASSERT_TRUE(runUntilIn("ClimbAbility"));
    hold(Vec2(0));
    runFor(1.5f);
    // It hangs with its feet 1.6 m below the edge and 0.3 m in front of it.
    EXPECT_THAT(player->position(), IsNear(Vec3(0, 1.1f, 1.7f), 0.16f));

    press("OnJump");
    ASSERT_TRUE(runUntilIn("Locomotion"));
    runFor(0.5f);
    EXPECT_NEAR(player->position().y, 2.71, 0.02);
    hold({0, -1});
    EXPECT_TRUE(runUntil([&] { return player->position().y < 0.05f; }));
}

// It moves once a frame, by the ground that the speed's curve covers in it: as much at any frame rate as speeds that
// step a share of rate / 60 of the way in each frame give at 60 frames a second.
TEST_F(KinematicCharacter, SetsOffAndStopsAlongOneCurveAtAnyFrameRate) {
    constexpr float fullSpeed = 5.3f;
    for (const int rate : {20, 30, 60, 90, 240}) {
        fps = rate;
        for (const auto& [letGo, seconds] : {std::pair{false, 0.5f}, {true, 1.0f}}) {
            const float ground = groundAfterTheStickChanges(letGo, seconds);
            // The rate is read from the player that the call above has just run. The share is what
            // the speed closes of its gap in one frame at 60 fps.
            const float share = player->get<Mover>()->SpeedChangeRate / 60;
            EXPECT_NEAR(ground, groundAtSixty(share, letGo ? fullSpeed : 0, letGo ? 0 : fullSpeed, seconds), 0.01f)
                << rate << " fps, " << (letGo ? "letting go" : "setting off");
        }
    }
}

// Near full speed the speed is taken at once, but still at the stick's tilt: easing the stick back from a run slows
// either mover to the share of its speed that the stick asks for.
TEST_F(KinematicCharacter, EitherMoverSlowsToTheStickTiltFromFullSpeed) {
    const std::string kinematic = character;
    for (const std::string& which : {std::string(R"({"template": "player"})"), kinematic}) {
        character = which;
        play(floor());
        hold({0, 1});
        runFor(1);
        hold({0, 0.5f});
        runFor(1);
        // The speed is measured over half a second, after a second to settle: half tilt should
        // give 5.3 * 0.5 = 2.65 m/s.
        const float from = player->position().z;
        runFor(0.5f);
        EXPECT_NEAR((player->position().z - from) / 0.5f, 5.3f * 0.5f, 0.02f) << which;
    }
}

} // namespace
} // namespace toehold
