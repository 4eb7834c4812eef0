/*
 * Drives rigid bodies through small scenes of boxes and checks where they end up and what they
 * report on the way. Most tests build a floor, put a capsule walker on it, let it settle and then
 * steer it, with a check after each frame, so a single bad frame fails even if the end position is
 * right. The numbers are worked out from the geometry, in metres and seconds, under the fixture's
 * gravity of 15.
 */
#include "physics/physics.h"
#include "physics/rigid_body.h"
#include "support/world_test.h"

namespace toehold {
namespace {

using ::testing::ElementsAre;

class ContactLog final : public Behaviour {
public:
    std::vector<std::string> lines;

    void onTriggerEnter(Collider& other) override { lines.push_back("enter " + other.object().name); }
    void onTriggerExit(Collider& other) override { lines.push_back("exit " + other.object().name); }
};

// Moves its object by setting the position, either once a frame or once a physics step, so that a
// rider can be tested against both.
class Conveyor final : public Behaviour {
public:
    Vec3 velocity{0};
    bool perStep = false;

private:
    void move() { object().setPosition(object().position() + velocity * deltaTime()); }
    void onPhysicsStep() override { perStep ? move() : void(); }
    void onFrame() override { perStep ? void() : move(); }
};

class Body : public WorldTest {
protected:
    Body() { physics().gravity = {0, -15, 0}; }

    /// A box placed by the middle of its top.
    static Handle<Object> block(Vec3 top, Vec3 size, Quat rotation = noRotation) {
        const Handle<Object> made = world().create("Block");
        made->setPose(top, rotation);
        made->add<BoxCollider>([&](BoxCollider& box) {
            box.size = size;
            // Half a height down puts the object's origin on the top face, so a rotated block
            // turns about the middle of its top and that point stays where it was placed.
            box.center = axis::down * size.y / 2.0f;
        });
        return made;
    }

    // The capsule's centre is half its height above the origin, so the walker's position is the
    // point under its feet. It has no friction: whatever holds it on a slope is its footing.
    void placeWalker(Vec3 feet) {
        walker = spawn(R"({"name": "Walker", "layer": "Player", "components": {
            "CapsuleCollider": {"height": 1.7, "radius": 0.26, "center": [0, 0.85, 0], "friction": 0},
            "RigidBody": {"freezeRotation": true, "footing": {}}}})");
        walker->setPosition(feet);
        body = walker->get<RigidBody>();
    }

    /// Holds a horizontal velocity as a character's mover would, and calls `check` after each frame.
    void walk(Vec3 velocity, float seconds, const std::function<void()>& check) {
        for (int frame = 0; frame < int(seconds * float(fps)) && !HasFailure(); ++frame) {
            // Only the horizontal part is replaced. The vertical speed is carried over, or gravity
            // could never build up a fall.
            body->velocity = velocity + axis::up * body->velocity.y;
            step();
            check();
        }
    }

    Handle<Object> walker;
    Handle<RigidBody> body;
};

TEST_F(Body, RunsOverSeamsWithoutAHopOrAStumble) {
    // Neighbouring tops differ by 2 mm, so each seam is a tiny step up or down. The walk covers
    // about 21 m of the 30 m row.
    for (int i = 0; i < 30; ++i) block({0, 300 + 0.002f * float(i % 2), float(i)}, {4, 1, 1});
    placeWalker({0, 300, 0});
    runFor(0.2f);
    walk({0, 0, 5.3f}, 4, [&] {
        EXPECT_NEAR(walker->position().y, 300.001f, 0.002f);
        EXPECT_NEAR(body->velocity.z, 5.3f, 0.1f);
    });
}

TEST_F(Body, SlidesDownAndAlongAWallOfBoxes) {
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x) block({float(x), 2 - float(y), 1}, {1, 1, 1});
    placeWalker({0, 0, 0.2f});
    // The wall's face is at z 0.5 and the radius is 0.26, so the walker is stopped at 0.24. It
    // must still fall freely: 15 m/s after one second, and 7.5 m down a wall that reaches 10 m
    // below the start.
    walk({4, 0, 4}, 1, [&] { EXPECT_LT(walker->position().z, 0.245f); });
    EXPECT_NEAR(body->velocity.y, -15, 0.1f);
    EXPECT_NEAR(walker->position().x, 4, 0.1f);
}

TEST_F(Body, KeepsItsFootingOverARampAndStandsStillOnIt) {
    // At 30 degrees a rise of 2 takes a run of 3.46 and a slope 4 long, the length of the tilted
    // block. Its top thus goes from z 2 at height 0 to z 5.46 at height 2, where the upper floor
    // begins.
    const float rise = 2, run = rise / std::tan(radians(30.0f));
    block({0, 0, 0}, {4, 1, 40});
    block({0, rise / 2, 2 + run / 2}, {4, 1, 4}, fromEuler(-30, 0, 0));
    block({0, rise, 7 + run}, {4, 1, 10});
    placeWalker(Vec3(0));
    runFor(0.2f);
    const auto onTheGround = [&] { EXPECT_TRUE(body->ground()) << "at z " << walker->position().z; };

    walk({0, 0, 5}, 1.6f, onTheGround);
    EXPECT_THAT(walker->position(), IsNear(Vec3(0, rise, 8), 0.2f));
    // Four metres back from z 8 is z 4, in the middle of the ramp.
    walk({0, 0, -5}, 0.8f, onTheGround);
    walk(Vec3(0), 0.1f, onTheGround);
    const Vec3 halfway = walker->position();
    // No velocity is set during these five seconds, so the body must hold itself against gravity.
    runFor(5);
    EXPECT_THAT(walker->position(), IsNear(halfway, 0.002f));
    walk({0, 0, -5}, 0.8f, onTheGround);
    EXPECT_NEAR(walker->position().y, 0, 0.002f);
}

TEST_F(Body, WalksStairsButNotAWallOrASteepSlope) {
    block({0, 0, 0}, {40, 1, 40});
    // Step i has its front edge at z 1 + 0.35 i, so each tread is 0.35 deep and the last step, 1.6
    // high, starts at z 3.8.
    for (int i = 1; i <= 8; ++i) block({0, 0.2f * float(i), 6 + 0.35f * float(i)}, {2, 0.2f, 10});
    block({5, 0.4f, 2}, {2, 1, 2});
    block({10, 1, 2}, {2, 1, 6}, fromEuler(-60, 0, 0));
    placeWalker(Vec3(0));
    runFor(0.2f);

    walk({0, 0, 5}, 1.2f, [&] { EXPECT_TRUE(body->ground()); });
    EXPECT_THAT(walker->position(), IsNear(Vec3(0, 1.6f, 6), 0.3f));
    walk({0, 0, -3}, 2, [&] { EXPECT_TRUE(body->ground()); });
    EXPECT_NEAR(walker->position().y, 0, 0.002f);

    // The same speed that climbs steps of 0.2 must get nowhere against a face of 0.4 or a slope of
    // 60 degrees.
    for (const float x : {5.0f, 10.0f}) {
        walker->setPosition({x, 0, 0});
        walk({0, 0, 5}, 2, [&] { EXPECT_LT(walker->position().y, 0.05f) << "at x " << x; });
    }
}

TEST_F(Body, NeverFallsThroughAThinFloorFrom300Metres) {
    block(Vec3(0), {4, 0.05f, 4});
    placeWalker(Vec3(0));
    for (int trial = 0; trial < 20; ++trial) {
        // The fall takes about 6.3 s and ends at some 95 m/s, at which the floor's thickness is
        // crossed in half a millisecond. Starting 0.1 higher each time makes a step end at a
        // different place around the floor.
        walker->setPosition({0, 300 + 0.1f * float(trial), 0});
        walk(Vec3(0), 7, [&] { EXPECT_GT(walker->position().y, -0.005f); });
        EXPECT_NEAR(walker->position().y, 0, 0.001f);
    }
}

TEST_F(Body, IsSeenToMoveEvenlyAt90FramesASecond) {
    fps = 90;
    const auto ball = spawn(R"({"components": {"RigidBody": {"useGravity": false, "velocity": [9, 0, 0]}}})");
    runFor(0.1f);
    for (int frame = 0; frame < 30; ++frame) {
        const float before = ball->position().x;
        ball->setPosition(ball->position()); // as a hanging character is, every frame
        step();
        // 9 m/s at 90 frames a second is 0.1 m a frame. Writing back the position that was just
        // read must not disturb this.
        EXPECT_NEAR(ball->position().x - before, 0.1f, 1e-4f);
    }
}

TEST_F(Body, RidesAPlatformWithoutSlipOrJitterHoweverThatIsMoved) {
    fps = 90;
    for (const auto& [perStep, parented] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(fmt::format("per step {}, parented {}", perStep, parented));
        open("");
        const Handle<Object> platform = block(Vec3(0), {2, 0.3f, 2});
        platform->add<RigidBody>()->setKinematic(true);
        const Handle<Conveyor> conveyor = platform->add<Conveyor>();
        conveyor->perStep = perStep;
        placeWalker({0.5f, 0, 0});
        if (parented) walker->setParent(platform);
        runFor(0.2f);
        // Down at 5 m/s is the hard case: gravity adds only 0.17 m/s per frame, so a walker that
        // merely fell would be left in the air. A parented walker must not be carried twice
        // either.
        for (const Vec3& velocity : {Vec3(3, 4, 0), Vec3(0, -5, 2)}) {
            conveyor->velocity = velocity;
            walk(Vec3(0), 1,
                 [&] { EXPECT_THAT(walker->position() - platform->position(), IsNear(Vec3(0.5f, 0, 0), 0.002f)); });
        }
    }
}

TEST_F(Body, ATumblingCrateComesToRestByFriction) {
    block(Vec3(0), {40, 1, 40});
    const auto crate = spawn(R"({"position": [0, 3, 0], "rotation": [20, 0, 10],
                                 "components": {"BoxCollider": {}, "RigidBody": {"velocity": [4, 0, 0]}}})");
    runFor(4);
    const Vec3 rest = crate->position();
    runFor(2);
    EXPECT_THAT(crate->position(), IsNear(rest, 0.01f));
    // Half the side of the box, so it lies flat and isn't propped on an edge.
    EXPECT_NEAR(rest.y, 0.5f, 0.01f);
}

TEST_F(Body, ReportsATriggerOnceEvenAtSpeedAndHitsOnlyLayersThatItMeets) {
    open(
        R"({"name": "Gate", "position": [0, 20, 0], "components": {"BoxCollider": {"size": [2, 0.05, 2], "trigger": true}}},
            {"name": "Ghost", "layer": "Creature", "position": [0, 10, 0], "components": {"BoxCollider": {}}})");
    block(Vec3(0), {4, 1, 4});
    placeWalker({0, 40, 0});
    // At 200 m/s the walker is past the gate in about 9 ms, so looking for overlaps only at the
    // end of each step could miss it.
    body->velocity = {0, -200, 0};
    const Handle<ContactLog> log = walker->add<ContactLog>(), gateLog = world().find("Gate")->add<ContactLog>();
    runFor(1);
    EXPECT_THAT(log->lines, ElementsAre("enter Gate", "exit Gate"));
    EXPECT_NEAR(walker->position().y, 0, 0.01f) << "it falls through the ghost";
    EXPECT_THAT(gateLog->lines, ElementsAre("enter Walker", "exit Walker"));
}

} // namespace
} // namespace toehold
