/*
 * Tests small level components one by one in tiny worlds written as JSON, without a course. Each
 * test opens its objects, sets input or physics state, steps the world and checks positions,
 * directions or the text of the Readout label. The at helper dereferences what it finds, so it
 * suits objects that must exist; where one may be gone, the tests ask world().find instead.
 */
#include "animation/animator.h"
#include "input/input.h"
#include "level/developer/test_aids.h"
#include "physics/rigid_body.h"
#include "support/world_test.h"
#include "ui/label.h"

namespace toehold {
namespace {

class SmallComponents : public WorldTest {
protected:
    static Object& at(std::string_view name) { return *world().find(name); }
    static std::string readout() { return at("Readout").getInChildren<Label>()->text; }

    // Hangs at height 10 and looks straight down, so directions on the screen map onto the ground
    // plane.
    const std::string camera =
        R"({"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0], "components": {"Camera": {}}})";
};

TEST_F(SmallComponents, HintsAndSignsFaceTheCameraAndAHintGoesWhenThePlayerIsNear) {
    open(camera + R"(, {"name": "Player", "position": [5, 0, 0]},
         {"name": "Sign", "position": [10, 10, 0], "components": {"CanvasCamHandler": {}}},
         {"name": "Hint", "children": [{"name": "Text", "position": [0, 10, 3]}], "components": {"HelpingArrowScript":
             {"player": "Player", "playercam": "Eye", "textobj": "Text", "DisableDistance": 5}}})");
    step();
    // Both objects are level with the camera, which stands at x 0 and z 0. From the sign at x 10
    // it lies to the left, and from the text at z 3 it lies behind.
    EXPECT_THAT(at("Sign").forward(), IsNear(axis::left, 0.001f));
    EXPECT_THAT(at("Text").forward(), IsNear(axis::back, 0.001f));
    // At exactly 5, the limit, the hint was still there; just inside it, the hint goes.
    at("Player").setPosition({4.99f, 0, 0});
    step();
    EXPECT_FALSE(world().find("Hint"));
}

TEST_F(SmallComponents, ThingsHideAtTheStartOrWhileTheirBodyMoves) {
    open(R"({"name": "Gone", "components": {"disableOnStart": {}}},
            {"name": "Body", "components": {"RigidBody": {"useGravity": false}},
             "children": [{"components": {"DisableWhenMove": {"disableobj": "Flag"}}}, {"name": "Flag"}]})");
    // The limit is a speed of 1, which still counts as moving. Going from 1 to 0.99 also shows
    // that the hidden flag comes back.
    for (const float speed : {1.0f, 0.99f}) {
        at("Body").get<RigidBody>()->velocity = {speed, 0, 0};
        step();
        EXPECT_EQ(at("Flag").isActive(), speed < 1);
    }
    EXPECT_FALSE(at("Gone").isActive());
}

TEST_F(SmallComponents, SlowMotionOverridesAPauseAndStillDropsABodyOnGameTime) {
    open(R"({"components": {"SlowMotionController": {"timescale": 0.25, "fixedscale": 0.005}}},
            {"name": "Ball", "components": {"RigidBody": {}, "SphereCollider": {}, "TestRandomRbActivate": {}}})");
    const Handle<RigidBody> ball = at("Ball").get<RigidBody>();
    step();
    // A pause would hold game time still, and the ball would never be released; the wait ends only
    // because the controller sets its own scale again.
    world().clock().timeScale = 0;
    ASSERT_TRUE(runUntil([&] { return !ball->isKinematic(); }, 5));
    EXPECT_GE(now(), 0.2f);
    runFor(2);
    // Two seconds at a scale of 0.25 are half a second of game time, hence half of 9.81.
    EXPECT_NEAR(ball->velocity.y, -9.81f / 2, 0.06f);
}

TEST_F(SmallComponents, TheFlyingCameraFollowsTheKeysTheWheelAndTheMouse) {
    open(
        R"({"name": "Rig", "children": [{"name": "Fly", "components": {"DebugFlymode": {"DisablewhenActive": ["Rig"]}}}]})");
    input().turnWheel(3);
    input().press(Key::W);
    runFor(1);
    // Three notches raise the speed from 1 to 4, and one second of W covers 4 units.
    EXPECT_THAT(at("Fly").position(), IsNear(Vec3(0, 0, 4), 0.01f));
    EXPECT_EQ(readout(), "SPEED -> 4");
    // Fly is a child of Rig, yet it goes on answering input after it has switched Rig off.
    EXPECT_TRUE(input().mouseCaptured && !at("Rig").isActive());

    // Nine notches down from 4 would be negative; the speed stops at 1.
    input().turnWheel(-9);
    input().moveMouse(Vec2(0), {90, 30});
    step();
    EXPECT_EQ(readout(), "SPEED -> 1");
    // The mouse turns a third of a degree per unit: 90 across gives a yaw of 30, and 30 up gives a
    // pitch of -10, read as 350.
    EXPECT_THAT(toEuler(at("Fly").rotation()), IsNear(Vec3(350, 30, 0), 0.01f));
}

TEST_F(SmallComponents, TheTopDownControllerFacesThePointerAndTheMeterSettles) {
    open(
        camera +
        R"(, {"name": "Pawn", "components": {"RigidBody": {"useGravity": false}, "PlayerController": {}, "FpsMeter": {}}})");
    input().moveMouse({1000, 360}, Vec2(0));
    step();
    EXPECT_THAT(at("Pawn").forward(), IsNear(axis::right, 0.001f));
    input().press(Key::S);
    runFor(2);
    // The pawn faces right but moves down the screen at 10 units a second, so its keys do not
    // follow its facing.
    EXPECT_THAT(at("Pawn").position(), IsNear(Vec3(0, 0, -20), 0.5f));
    EXPECT_EQ(readout(), "60 fps");
}

TEST_F(SmallComponents, TheTestAidsPlaySpawnAndKnockBack) {
    open(
        R"({"name": "Grid", "components": {"testspawnobj": {"count": 9, "list": [{}, {}]}, "DebugflymodeUI": {}, "TestingScript": {}}},
            {"name": "Dummy", "position": [-3, 0, 0], "components": {"RigidBody": {"useGravity": false}, "TestttScript": {},
             "Animator": {"controller": "camera"}, "animationTestPlayer": {"AnimationName": "farview", "StartAnim": true}}})");
    step();
    // Nine rounds of two list entries make 18 objects, set 10 apart. Number 15 ends the first row
    // at x 160, and number 17 is second in the next row, at z 10.
    ASSERT_EQ(at("Grid").children().size(), 18u);
    EXPECT_EQ(at("Grid").children()[15]->position(), Vec3(160, 1, 0));
    EXPECT_EQ(at("Grid").children()[17]->position(), Vec3(20, 1, 10));
    EXPECT_TRUE(at("Dummy").get<Animator>()->currentState().isName("farview"));

    at("Dummy").get<TestttScript>()->StunPlayer(at("Grid"), 0);
    // Grid stands at the origin and Dummy at x -3, so the push away from Grid is towards negative
    // x, with as much again upwards.
    EXPECT_EQ(at("Dummy").get<RigidBody>()->velocity, Vec3(-10, 10, 0));
}

} // namespace
} // namespace toehold
