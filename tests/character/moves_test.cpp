/*
 * Takes the player through its moves on pieces of the kit and checks how each begins, what it does
 * on the way and what it leaves behind. A test builds a scene with one piece, brings the player to
 * it with the stick and a press, and follows the running ability by name. A move changes the
 * capsule, the collider or gravity, so many tests end by asking whether the player is whole again.
 * Most run at several frame rates, which the fixtures set before any scene is played.
 */
#include "animation/animator.h"
#include "character/character_test.h"
#include "character/ik/ik_scheduler.h"
#include "level/custom_abilityes.h"

namespace toehold {
namespace {

using testing::FloatNear;

class Moves : public CharacterTest {
protected:
    /// The floor, with a piece of the kit named "Piece" on it.
    static std::string with(const std::string& piece, float z, const std::string& parameters = "") {
        // `parameters` is the inside of a JSON object, without its braces; when it is empty, the
        // piece gets an empty \"with\" and keeps its defaults.
        return fmt::format(
            R"({}, {{"name": "Piece", "template": "kit/moves/{}", "position": [0, 0, {}], "with": {{{}}}}})", floor(),
            piece, z, parameters);
    }

    float capsuleHeight() const { return player->get<CapsuleCollider>()->height; }
    Vec3 at(HumanBone bone) const { return player->get<Animator>()->bonePosition(bone); }
    // These are the things that moves change on the body: the capsule's height, whether it
    // collides, and gravity. A move that ends by any path has to put all three back.
    bool isWhole() const {
        return capsuleHeight() == 1.7f && player->get<CapsuleCollider>()->isRunning() && body->useGravity;
    }

    /// Runs along +z, and jumps once it has passed that far.
    void jumpAt(float z) const {
        // The stick stays held after the jump, so a caller that wants the player to stop must let
        // go itself. Waiting for Locomotion keeps the press from being spent on a move that is
        // still ending.
        hold({0, 1});
        EXPECT_TRUE(runUntil([&] { return player->position().z >= z && ability() == "Locomotion"; }));
        press("OnJump");
    }
    // Tells whether a push began within 0.2 s of the press. A false answer is no failure in
    // itself: some tests expect it, and one uses it to find out whether the piece is a block.
    [[nodiscard]] bool grabBlock() const {
        runFor(0.2f);
        press("OnInteract");
        return runUntilIn("PushAbility", 0.2f);
    }
};

/// The rates that a phone offers its player.
class MovesAtPhoneRates : public Moves, public testing::WithParamInterface<int> {
protected:
    MovesAtPhoneRates() { fps = GetParam(); }
};

TEST_F(Moves, ALowCeilingKeepsTheCrouchUntilThereIsRoomEvenAfterAJump) {
    // The block's top is at 2.4 and it is 1 m thick, so from z = 2 to 6 there are 1.4 m of room:
    // enough for the crouched capsule of 1 m, too little for the standing 1.7 m.
    play(floor() + "," + block({0, 2.4f, 4}, {4, 1, 4}));
    press("OnCrouch");
    hold({0, 1});
    ASSERT_TRUE(runUntil([&] { return player->position().z > 3; }));
    // The wish to stand comes under the ceiling, and the crouch has to outlast it.
    player->send("OnCrouch", false);
    hold(Vec2(0));
    runFor(0.5f);
    EXPECT_EQ(ability(), "Crouch");
    EXPECT_EQ(capsuleHeight(), 1);

    press("OnJump");
    // A crouched capsule has 1.4 - 1 = 0.4 m above it. Going further than 0.45 m up or down would
    // mean that it was pushed through the ceiling or the floor.
    EXPECT_FALSE(runUntil([&] { return std::abs(player->position().y) > 0.45f; }, 1)) << "it was squeezed out";
    hold({0, 1});
    ASSERT_TRUE(runUntilIn("Locomotion"));
    EXPECT_GT(player->position().z, 6);
    EXPECT_TRUE(isWhole());
}

TEST_P(MovesAtPhoneRates, ARollThatEndsUnderACeilingBecomesACrouch) {
    // The ceiling covers z = 2 to 8 at a height of 1.4 m, and a roll of nearly 5 m ends well
    // inside it.
    play(floor() + "," + block({0, 2.4f, 5}, {4, 1, 6}));
    press("OnRoll");
    ASSERT_TRUE(runUntilIn("Crouch"));
    // For a second it may neither stand up, which would leave Crouch, nor be pressed into the
    // floor.
    EXPECT_FALSE(runUntil([&] { return ability() != "Crouch" || player->position().y < -0.01f; }, 1));
}

TEST_P(MovesAtPhoneRates, ACrawlEndsOnlyWhereThereIsRoomToGetUp) {
    play(with("crawl_space", 3));
    press("OnCrawl");
    hold({0, 1});
    runFor(0.3f);
    EXPECT_LT(player->position().z, 0.05f) << "it is still getting down";
    ASSERT_TRUE(runUntil([&] { return player->position().z > 2; }));
    // This press is refused and not kept for later: at z = 5 the capsule is still 0.5 m high, and
    // getting up takes another press.
    press("OnCrawl");
    ASSERT_TRUE(runUntil([&] { return player->position().z > 5; }));
    EXPECT_EQ(capsuleHeight(), 0.5f);
    press("OnCrawl");
    ASSERT_TRUE(runUntilIn("Locomotion"));
    EXPECT_TRUE(isWhole());
}

TEST_P(MovesAtPhoneRates, ARollKeepsTheDirectionThatItBeganWith) {
    play(floor());
    hold({0, -1});
    press("OnRoll");
    // The stick turns right after the press. A roll that went on reading it would end off to the
    // side and not at z = -4.8.
    hold({1, 0});
    ASSERT_TRUE(runUntil([&] { return ability() != "Roll"; }));
    EXPECT_THAT(player->position(), IsNear(Vec3(0, 0, -4.8f), 0.2f));
    EXPECT_THAT(player->forward(), IsNear(axis::back, 0.1f));
}

// Its turn takes a share of what is left in each sixtieth of a second, and not in each frame.
TEST_F(Moves, ARollRightAboutTurnsAndGoesAsFarAtAnyFrameRate) {
    const auto roll = [&](int rate) {
        fps = rate;
        play(floor());
        hold({0, -1}); // read in the frame of the press, and so from a stand
        press("OnRoll");
        hold(Vec2(0));
        EXPECT_TRUE(runUntil([&] { return ability() != "Roll"; }));
        // Where it comes to rest: the run that takes over must slow it from the roll's end, at any rate.
        runFor(1);
        return std::pair{angleBetween(player->forward(), axis::back), length(player->position())};
    };
    // The roll at 60 fps is the measure for the other rates: they may differ by 1 degree in
    // heading and by 3 % in distance.
    const auto [heading, distance] = roll(60);
    EXPECT_LT(heading, 5);
    for (const int rate : {20, 30, 90, 240}) {
        const auto [headingThen, distanceThen] = roll(rate);
        EXPECT_NEAR(headingThen, heading, 1) << rate;
        EXPECT_NEAR(distanceThen, distance, 0.03f * distance) << rate;
    }
}

// The roll's end is seen in the frame after its clip passes it, and a stall there must not roll it on.
TEST_P(MovesAtPhoneRates, ARollThatEndsInAStallGoesNoFurther) {
    const auto roll = [&](bool stall) {
        play(floor());
        press("OnRoll");
        const auto ending = [&] {
            const StateInfo state = player->get<Animator>()->currentState();
            // The name is needed too, because the time belongs to whatever state is playing, and
            // another one could be past 0.95.
            return state.isName("Roll") && state.normalizedTime > 0.95f;
        };
        EXPECT_TRUE(runUntil(ending));
        // One longest frame, just before the roll's end, stands for the stall.
        if (stall) world().step(Clock::longestFrame);
        EXPECT_TRUE(runUntil([&] { return ability() != "Roll"; }));
        runFor(1);
        return player->position().z;
    };
    // The clip runs in the frames' time, and its end may come before the physics has reached it: the roll still lasts
    // that long.
    EXPECT_NEAR(roll(true), roll(false), 0.01f);
}

TEST_P(MovesAtPhoneRates, ARollFromRestGoesTheWayItFacesAndSlowsDownThatWay) {
    play(floor());
    player->setRotation(fromYaw(180));
    press("OnRoll");
    // No stick is held, so the roll has only the player's heading to go by. The speed along z must
    // never turn positive, not even while it slows down.
    EXPECT_FALSE(runUntil([&] { return body->velocity.z > 0; }, 2));
    EXPECT_LT(player->position().z, -5);
}

TEST_F(Moves, AKnockDownEndsTheMove) {
    play(with("ladder", 1.6f));
    jumpAt(0.4f);
    ASSERT_TRUE(runUntilIn("ClimbLadderAbility"));
    runFor(0.6f);
    hold(Vec2(0));
    // The blow falls while the player hangs on the ladder, with the ladder's own top as its
    // source.
    player->get<CustomAbilityes>()->StunPlayer(AtteckType::Animal, *world().find("Piece/Top"), 1);
    // Falling down and getting up are two waits: the body has to be whole on the floor within 2 s,
    // and Locomotion may take 4 s more.
    EXPECT_TRUE(runUntil([&] { return player->position().y < 0.01f && isWhole(); }, 2));
    EXPECT_TRUE(runUntilIn("Locomotion", 4));
}

TEST_F(Moves, AMoveThatIsCutShortAtOnceLeavesNothingBehind) {
    for (const char* move : {"OnRoll", "OnCrouch", "OnCrawl", "OnInteract"}) {
        // The block is there for OnInteract, which needs something to grab; the other moves don't
        // use it.
        play(with("push_block", 1.5f));
        runFor(0.2f);
        press(move);
        player->send(move, false);
        // Without this, a move that never began would pass the checks below.
        ASSERT_NE(ability(), "Locomotion") << move;
        press("OnJump");
        ASSERT_EQ(ability(), "AirControlAbility") << move;
        EXPECT_TRUE(isWhole()) << move;
        // Only a push sets the block free to move, and cutting it short has to fix it in place
        // again.
        EXPECT_TRUE(world().find("Piece")->get<RigidBody>()->isKinematic()) << move;
    }
}

TEST_P(MovesAtPhoneRates, ABlockFollowsTheStickWithBothHandsOnItAndStopsDeadWhenLetGo) {
    // The wall behind the player has its face at z = -2.5 + 0.5 = -2.
    play(with("push_block", 1.7f) + "," + block({0, 2, -2.5f}, {10, 2, 1}));
    const Handle<Object> crate = world().find("Piece");
    ASSERT_TRUE(grabBlock());
    hold({1, 0});
    runFor(1);
    EXPECT_THAT(crate->position(), IsNear(Vec3(1.25f, 0, 1.7f), 0.15f));
    EXPECT_THAT(at(HumanBone::LeftHand), IsNear(crate->find("LeftGrip")->position(), 0.01f));
    EXPECT_THAT(at(HumanBone::RightHand), IsNear(crate->find("RightGrip")->position(), 0.01f));

    hold({0, -1});
    runFor(3);
    // The stick pulls for 3 s, far longer than the way takes, and the player still stops 0.34 m
    // short of the wall's face.
    EXPECT_THAT(player->position().z, FloatNear(-1.66f, 0.05f)) << "its back is to the wall, not in it";

    // The block is let go while it is being pushed forward, so there is a motion to stop. It gets
    // two frames for that, and after them it may drift no more than a millimetre in a second.
    hold({0, 1});
    runFor(0.5f);
    press("OnInteract");
    step(2);
    const Vec3 left = crate->position();
    runFor(1);
    EXPECT_THAT(crate->position(), IsNear(left, 1e-3f));
}

// The glide takes its time, 0.12 s, less the last 5 cm, and its turn keeps the pace of turning 12 % of what is left in
// each sixtieth of a second, quickened so that it ends with the glide instead of leaving the rest for its last frame.
TEST_P(MovesAtPhoneRates, TheGlideOntoAHandleTurnsAtItsOwnPaceAndEndsWithIt) {
    play(with("push_block", 1.7f));
    const Object& stand = *world().find("Piece/Handle/Stand");
    runFor(0.2f);
    // It starts turned aside, so that the glide has an angle to close.
    player->setRotation(fromYaw(90));
    const float gap = distance(player->position(), stand.position());
    const float turn = angleBetween(player->rotation(), stand.rotation());
    // The gap has to be more than the last 5 cm, or the glide would have no time and the curve
    // below would divide by zero.
    ASSERT_GT(gap, 0.1f);
    // Leaving 88 % in each sixtieth of a second is a decay of -60 * ln 0.88 = 7.67 per second.
    const float rate = -60 * std::log(0.88f);
    // Gives the angle that should be left when `left` metres remain. It is the whole turn at the
    // start and zero 5 cm before the stand. For a gap of 0.55 m with 0.3 m left, half the time is
    // left, 0.055 of 0.109 s, and (e^0.418 - 1) / (e^0.837 - 1) = 40 % of the turn.
    const auto turnLeft = [&](float left) {
        const auto seconds = [&](float way) { return 0.12f * std::max(way - 0.05f, 0.0f) / gap; };
        return turn * std::expm1(rate * seconds(left)) / std::expm1(rate * seconds(gap));
    };
    press("OnInteract");
    float last = turn;
    ASSERT_TRUE(runUntil(
        [&] {
            // The angle is compared in each check on the way, not only at the end, so a turn that
            // waits for the last frame fails here.
            const float left = distance(player->position(), stand.position());
            last = angleBetween(player->rotation(), stand.rotation());
            EXPECT_NEAR(last, turnLeft(left), 1) << left << " m from the handle";
            return left < 0.05f;
        },
        0.5f));
    EXPECT_LT(last, 0.1f);
}

TEST_P(MovesAtPhoneRates, ABlockLetGoInTheAirComesDownAndStaysWhereItLands) {
    const auto named = [](std::string_view name, const std::string& object) {
        // The object's opening brace is cut off and written again in front of the name, so the
        // text has to begin with that brace.
        return fmt::format(R"({{"name": "{}", {})", name, object.substr(1));
    };
    // A second floor lies 3 m below the first and catches both once the first is gone.
    play(named("Floor", floor()) + "," + named("Below", block({0, -3, 0}, {100, 1, 100})) +
         R"(, {"name": "Piece", "template": "kit/moves/push_block", "position": [0, 0, 1.7]})");
    const Handle<Object> crate = world().find("Piece");
    ASSERT_TRUE(grabBlock());
    runFor(0.3f);
    world().find("Floor")->destroy(); // and the push ends as they fall
    ASSERT_TRUE(runUntil([&] { return ability() != "PushAbility"; }, 0.5f));
    // The block is fixed in place again only when it has landed; fixed any earlier, it would hang
    // in the air and miss the height below.
    EXPECT_TRUE(runUntil([&] { return crate->get<RigidBody>()->isKinematic(); }, 2));
    EXPECT_NEAR(crate->position().y, -3, 0.01f);
    const Vec3 landed = crate->position();
    runFor(0.5f);
    EXPECT_THAT(crate->position(), IsNear(landed, 1e-3f));
}

TEST_P(MovesAtPhoneRates, AHandleThatWasLostDuringAPushCannotBeGrabbedFromAfar) {
    play(with("push_block", 1.5f));
    ASSERT_TRUE(grabBlock());
    runFor(0.3f);
    press("OnJump");
    // The player is moved 8 m away after the jump has ended the push. A handle remembered from
    // that push would still answer the grab.
    player->setPosition({8, 0, 0});
    ASSERT_TRUE(runUntilIn("Locomotion"));
    EXPECT_FALSE(grabBlock());
}

TEST_F(Moves, AVaultNeedsALowObstacleWithRoomBehindIt) {
    // This wall is on the layer that vaults look for, but its top is 2 m up.
    const std::string tall =
        R"({"layer": "Vault", "position": [0, 1, 2], "components": {"BoxCollider": {"size": [4, 2, 0.2]}}})";
    // In the second scene the fence itself can be vaulted, but a block from z = 2.7 to 3.7 fills
    // the place to land.
    for (const std::string& scenery : {floor() + "," + tall, with("fence", 2) + "," + block({0, 2, 3.2f}, {4, 2, 1})}) {
        play(scenery);
        hold({0, 1});
        EXPECT_FALSE(runUntilIn("Vault", 1.5f));
        EXPECT_LT(player->position().z, 1.7f);
    }
}

TEST_P(MovesAtPhoneRates, ALadderHoldsStillStopsAtItsEndsAndCannotBeCaughtAgainAtOnce) {
    play(with("ladder", 2, R"("height": 6, "top": false)"));
    jumpAt(0.5f);
    ASSERT_TRUE(runUntilIn("ClimbLadderAbility"));
    // The stick is still held from the run-up, so the climb goes on until the ladder stops it, 6 -
    // 4.35 = 1.65 m below its upper end.
    runFor(4);
    EXPECT_THAT(player->position(), IsNear(Vec3(0, 4.35f, 1.6f), 0.06f));

    hold({0, -1});
    ASSERT_TRUE(runUntilIn("Locomotion", 4)) << "it steps off at the bottom";
    jumpAt(0);
    ASSERT_TRUE(runUntilIn("ClimbLadderAbility"));
    runFor(1);
    hold(Vec2(0));
    runFor(0.2f);
    const Vec3 resting = player->position();
    runFor(1);
    // The position has to be exactly the same: even a tiny drift on each frame would show.
    EXPECT_EQ(player->position(), resting);

    press("OnDrop");
    ASSERT_TRUE(runUntilIn("Locomotion"));
    press("OnJump");
    // For 1.8 s after the drop a jump doesn't catch the ladder. The next jump does, from the same
    // place, so it was the wait that held it off and not the distance.
    EXPECT_FALSE(runUntilIn("ClimbLadderAbility", 1.8f));
    press("OnJump");
    EXPECT_TRUE(runUntilIn("ClimbLadderAbility", 1));
}

TEST_P(MovesAtPhoneRates, OnALadderAHandIsAlwaysOnARung) {
    play(with("ladder", 2, R"("height": 5.3)"));
    jumpAt(0.5f);
    ASSERT_TRUE(runUntilIn("ClimbLadderAbility"));
    runFor(0.3f);
    const auto miss = [&](HumanBone hand) {
        // Rungs are counted down from the top at 5.3 in steps of 0.4, with the hand bone 2 cm
        // below its rung. A hand at y = 2.89 gives -2.39, whose nearest multiple is -2.4, so it
        // misses by 1 cm. `remainder` measures to the nearer rung, above or below.
        return length(Vec2(std::remainder(at(hand).y + 0.02f - 5.3f, 0.4f), at(hand).z - 1.82f));
    };
    while (player->position().y < 3.5f) {
        // The smaller miss counts, since the other hand may be on its way to the next rung.
        ASSERT_LT(std::min(miss(HumanBone::LeftHand), miss(HumanBone::RightHand)), 0.015f);
        step();
    }
}

TEST_P(MovesAtPhoneRates, AWallRunIsLevelAndLeansFromItsWallAndGoesOneWayOnly) {
    for (const float side : {-1.0f, 1.0f}) {
        play(with("wall_run", 3, fmt::format(R"("side": {})", side)));
        jumpAt(2.5f);
        ASSERT_TRUE(runUntilIn("WallRun"));
        runFor(0.2f);
        const Vec3 start = player->position();
        runFor(1);
        EXPECT_THAT(start.x, FloatNear(side * 0.7f, 0.01f));
        // In one second it goes 5 m along the wall, with no change in height or in its distance
        // from the wall.
        EXPECT_THAT(player->position() - start, IsNear(Vec3(0, 0, 5), 0.02f));
        // Multiplying by `side` lets one limit serve both walls: the head has to be more than 0.2
        // m further from the wall than the feet.
        EXPECT_LT((at(HumanBone::Head).x - start.x) * side, -0.2f);

        ASSERT_TRUE(runUntilIn("Locomotion"));
        // It turns round and jumps beside the same wall, and from this end the run must not start.
        hold({0, -1});
        ASSERT_TRUE(runUntil([&] { return player->position().z < 6; }));
        press("OnJump");
        EXPECT_FALSE(runUntilIn("WallRun", 1));
    }
}

TEST_F(Moves, EndWhenWhatTheyHoldIsDestroyed) {
    const std::pair<const char*, const char*> cases[] = {{"push_block", "PushAbility"},
                                                         {"ladder", "ClimbLadderAbility"},
                                                         {"wall_run", "WallRun"},
                                                         {"step", "ShortClimb"}};
    for (const auto& [piece, move] : cases) {
        // The piece goes once as soon as the move has begun and once in the middle of it.
        for (const float seconds : {0.0f, 0.3f}) {
            play(with(piece, 1.6f));
            // On a block the grab starts the push. On the other pieces it comes to nothing, and
            // the run and jump start their moves.
            if (!grabBlock()) jumpAt(0.4f);
            ASSERT_TRUE(runUntilIn(move)) << move;
            runFor(seconds);
            world().find("Piece")->destroy();
            runFor(0.15f);
            EXPECT_NE(ability(), move);
            EXPECT_TRUE(isWhole()) << move;
            ASSERT_TRUE(runUntilIn("Locomotion")) << move;
            runFor(0.2f);
            EXPECT_NEAR(player->position().y, 0, 0.01) << move;
        }
    }
}

TEST_F(Moves, AnIkGoalFadesInAndOut) {
    play(floor());
    const auto scheduler = player->get<Pellor::IK::IKScheduler>();
    const Vec3 goal(0.3f, 1.3f, 0.3f);
    // The comma operator runs the world first and measures the hand's distance from the goal after
    // that.
    const auto missAfter = [&](float seconds) { return runFor(seconds), distance(at(HumanBone::RightHand), goal); };
    // Two goals for one hand before any frame: the later one replaces this one, or the hand would
    // be drawn up to y = 3.
    scheduler->ApplyIK({{0, 3, 0}, noRotation, IkGoal::RightHand, 1, 0});
    scheduler->ApplyIK({goal, noRotation, IkGoal::RightHand, 1, 0});
    EXPECT_GT(missAfter(0.05f), 0.2f);
    EXPECT_LT(missAfter(0.5f), 0.005f);
    // This switch acts at once in both directions, unlike StopIK below, after which the hand is
    // still near the goal for a moment and leaves it gradually.
    scheduler->_applyIK = false;
    EXPECT_GT(missAfter(0.02f), 0.6f);
    scheduler->_applyIK = true;
    scheduler->StopIK(IkGoal::RightHand);
    EXPECT_LT(missAfter(0.02f), 0.2f);
    EXPECT_GT(missAfter(0.5f), 0.6f);
}

class MovesAtAnyRate : public Moves, public testing::WithParamInterface<int> {
protected:
    MovesAtAnyRate() { fps = GetParam(); }
};

TEST_P(MovesAtAnyRate, AShortClimbNeedsAJumpLandsOnTheTopAndCountsOnce) {
    for (const float height : {1.5f, 2.7f}) {
        play(with("step", 2, fmt::format(R"("height": {})", height)));
        hold({0, 1});
        // Running against the step for a second must not start the climb; the jump does.
        EXPECT_FALSE(runUntilIn("ShortClimb", 1));
        press("OnJump");
        ASSERT_TRUE(runUntilIn("ShortClimb"));
        runFor(0.58f);
        // After 0.58 s it stands on the top, 13 cm behind the front at z = 2.
        EXPECT_THAT(player->position(), IsNear(Vec3(0, height, 2.13f), 0.01f));
        ASSERT_TRUE(runUntilIn("Locomotion", 0.35f));
        EXPECT_EQ(player->get<CustomAbilityes>()->ledgegrabcount, 1);
    }
}

TEST_P(MovesAtAnyRate, AVaultClearsTheFenceAndNeverSinks) {
    // The run-up is also the fence's z. From 4 m it arrives at a run, from 0.37 m almost from a
    // stand.
    for (const float runUp : {4.0f, 0.37f}) {
        play(with("fence", runUp));
        hold({0, 1});
        ASSERT_TRUE(runUntilIn("Vault"));
        ASSERT_TRUE(runUntil(
            [&] {
                EXPECT_GT(player->position().y, -0.01f);
                // While a hip or foot is within 10 cm of the fence's plane, it has to be more than
                // 0.9 m up, or it would pass through the fence.
                for (const HumanBone bone : {HumanBone::Hips, HumanBone::LeftFoot, HumanBone::RightFoot})
                    EXPECT_TRUE(std::abs(at(bone).z - runUp) > 0.1f || at(bone).y > 0.9f)
                        << nameOf(bone) << " " << runUp;
                return ability() == "Locomotion";
            },
            0.9f));
        EXPECT_GT(player->position().z, runUp + 0.5f);
        EXPECT_TRUE(isWhole());
    }
}

// The tests of a parameterised fixture run only through a line like this, once for each rate, and
// the rate becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, MovesAtAnyRate, testing::Values(20, 30, 60, 90),
                         testing::PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, MovesAtPhoneRates, testing::Values(20, 30, 60, 90, 144, 240),
                         testing::PrintToStringParamName());

} // namespace
} // namespace toehold
