/*
 * Puts a climber on ledges built from scene text, drives it by stick and button, and checks which
 * ledge it holds, where it is and how fast it got there. Most tests start with hang(), which
 * leaves the climber settled on ledge "A", make a move with jump(), and wait it out with settle(),
 * where an empty name means that the climber has come to stand. The scene fragments are joined as
 * one list, so each piece before the last must end in a comma. The frame rate is set through fps
 * before the scene starts, and tests of stalls step the world by hand with Clock::longestFrame.
 * Many run the same move twice and compare it with a steady run instead of with fixed figures.
 */
#include "character/climbing_test.h"
#include "animation/animator.h"
#include "character/climbing/climb_ability.h"
#include "character/climbing/ledge.h"
#include "character/components/cast_debug.h"
#include "graphics/debug_lines.h"
#include "graphics/mesh_renderer.h"
#include "level/custom_abilityes.h"

namespace toehold {
namespace {

// The figures of docs/climbing.md, which the courses are built to.
TEST_F(Climbing, HopsReachAsFarAsTheCourseBuildersAreTold) {
    // Each row brackets a limit from both sides, so a change of reach in either direction fails.
    // Ledge A is at (0, 5, 0): the hop up must make 1.55 m and must not make 1.7 m. Sideways the
    // figures are between centres, so with ledges 1 m long, 2.55 m leaves a gap of 1.55 m between
    // their ends.
    struct Case {
        const char* what;
        bool braced;
        Vec2 stick;
        Vec3 reached, missed; // where ledge B is
    };
    for (const Case& c : std::initializer_list<Case>{
             {"up", true, up, {0, 6.55f, 0}, {0, 6.7f, 0}},
             {"right", true, right, {2.55f, 5, 0}, {3, 5, 0}},
             {"left", true, -right, {-2.55f, 5, 0}, {-3, 5, 0}},
             {"free", false, right, {1.5f, 5, 0}, {1.7f, 5, 0}},
             {"free and up", false, {1, 0.3f}, {1.3f, 5.45f, 0}, {1.3f, 5.55f, 0}},
         })
        for (const bool inReach : {true, false}) {
            SCOPED_TRACE(c.what);
            // Without the wall there is nothing under the ledge for the feet, which makes it a
            // free hang with a shorter reach: 1.5 m to the side instead of 2.55 m.
            hang((c.braced ? wall() : "") + ledge("B", inReach ? c.reached : c.missed));
            jump(c.stick);
            // A hop with nothing in reach must leave the climber on A; an empty name here would
            // mean that it had let go.
            EXPECT_EQ(settle(), inReach ? "B" : "A");
        }
}

TEST_F(Climbing, JumpsBackToALedgeInReachAndOtherwiseLeapsOff) {
    // B is level with A and 5.5 m behind it, then 1 m higher and 4.5 m behind, then out of reach
    // at 7 m, where the leap has to end on the ground.
    for (const auto& [at, held] : {std::pair{Vec3(0, 5, -5.5f), "B"}, {Vec3(0, 6, -4.5f), "B"}, {Vec3(0, 5, -7), ""}}) {
        hang(wall() + ledge("B", at, 2, R"(, "rotation": 180)"));
        jump(back);
        EXPECT_EQ(settle(), held);
        // Checked for the catch and for the landing alike, since either way the climber must have
        // turned its back on the wall that it left.
        EXPECT_THAT(player->forward(), IsNear(axis::back, 0.01f));
        EXPECT_LT(player->position().z, -2.2f) << "with the stick let go, it flies on the way that it leapt";
    }
}

TEST_F(Climbing, ALeapOffTheWallTakesOffThroughSlowFrames) {
    for (const float lead : {0.0f, 0.03f, 0.06f}) {
        hang(wall());
        // The steps of jump() are written out so that the frame after the press can have a length
        // of its own, 0.01, 0.04 or 0.07 s. That shifts where the slow frames that follow fall
        // within the take-off.
        hold(back);
        step(3);
        player->send("OnJump", true);
        world().step(lead + 0.01f);
        hold(Vec2(0));
        for (int frame = 0; frame < 10; ++frame) world().step(Clock::longestFrame);
        EXPECT_EQ(settle(), "") << lead;
        EXPECT_LT(player->position().z, -2.2f) << lead;
    }
}

// The air takes over a leap that ended between frames, and catches up on the ground flown since. With the stick turned
// back toward the wall, that catching up must not throw the climber back by the ground flown, all in one frame.
TEST_F(Climbing, TurningTheStickBackAsALeapEndsTurnsTheClimberWithoutAJump) {
    for (const int rate : {30, 60}) {
        SCOPED_TRACE(rate);
        fps = rate;
        hang(wall());
        hold(back);
        step(3);
        press("OnJump");
        // The stick is turned to the wall right after the press, so it already points there at the
        // moment the leap ends and the air takes over.
        hold(up);
        ASSERT_TRUE(runUntil([&] { return ability() != "ClimbAbility"; }));
        // Distance per frame times the frame rate gives metres per second, so one limit serves
        // both rates. A jump of 0.5 m within a single frame at 60 fps would read as 30 m/s, while
        // an average over the quarter second would hide it.
        float fastest = 0;
        for (int frame = 0; frame < fps / 4; ++frame) {
            const Vec3 before = player->position();
            step();
            fastest = std::max(fastest, distance(player->position(), before) * float(fps));
        }
        EXPECT_LT(fastest, 8.5f) << "the leap flies at 7.5 m/s";
    }
}

TEST_F(Climbing, WithAWallInItsPlaceTheCameraSwingsUpInsteadOfIntoTheFace) {
    // One second lets the camera come to rest. It must then be over 1.5 m from a point at head
    // height, look to within 20 degrees of that point, and have 0.15 m free around it, so a camera
    // pressed into the wall or into the climber fails.
    const auto expectAClearView = [&] {
        runFor(1);
        const Object& camera = *world().find("MainCamera");
        const Vec3 toHead = player->position() + axis::up * 1.5f - camera.position();
        EXPECT_GT(length(toHead), 1.5f);
        EXPECT_LT(angleBetween(toHead, camera.forward()), 20);
        EXPECT_FALSE(physics().overlapsAny(Capsule::sphere(camera.position(), 0.15f)));
    };
    const std::string camera =
        R"({"name": "MainCamera", "tag": "MainCamera", "components": {"Camera": {}, "CameraDriver": {}}},)";
    // The second block reaches from z = -4.25 to -6.25 and the first wall begins at 0.25, which
    // leaves 4.5 m between the two faces. Hanging on B, the climber has the first wall at its
    // back, where the camera would like to be.
    hang(wall() + camera + ledge("B", {0, 5, -4}, 2, R"(, "rotation": 180)") + block({0, 20, -5.25f}, {9, 20, 2}) +
         ",");
    jump(back);
    ASSERT_EQ(settle(), "B");
    expectAClearView();

    // The same check again from the ground between the two walls, with the stick held back for a
    // second beforehand.
    player->setPosition({3, 0, -3});
    hold({0, -1});
    runFor(1);
    expectAClearView();
}

TEST_F(Climbing, CatchesOnlyWhatItFacesCanHoldAndHasRoomUnder) {
    // Starts on the floor under the ledge instead of with hang(), because the catch itself is
    // under test. The ability is checked before the press, so a climb that began by itself cannot
    // pass for a catch.
    const auto jumpUnder = [&](const std::string& scenery, float yaw = 0) {
        play(scenery + wall() + floor(), {0, 0, -0.4f});
        player->setRotation(fromYaw(yaw));
        player->get<ClimbAbility>()->ignoreTags = {"Icy"};
        runFor(0.2f);
        EXPECT_EQ(ability(), "Locomotion");
        press("OnJump");
        return settle();
    };
    // The heights bracket what a jump from the floor can catch: 2 m and 3.4 m are held, 3.7 m is
    // too high and 1.4 m too low.
    EXPECT_EQ(jumpUnder(ledge("A", {0, 2, 0})), "A");
    EXPECT_EQ(jumpUnder(ledge("A", {0, 3.4f, 0})), "A");
    EXPECT_EQ(jumpUnder(ledge("A", {0, 3.7f, 0})), "");
    EXPECT_EQ(jumpUnder(ledge("A", {0, 1.4f, 0})), "") << "the legs would be in the floor";
    // At 2.7 m the height is well within the range shown above, so only the facing here, and only
    // the tag in the next line, can be the reason for the refusal.
    EXPECT_EQ(jumpUnder(ledge("A", {0, 2.7f, 0}, 9), 180), "");
    EXPECT_EQ(jumpUnder(ledge("A", {0, 2.7f, 0}, 1, R"(, "tag": "Icy")")), "");
}

TEST_F(Climbing, ACatchRightAfterTakeOffIsNeverRescuedAsStuck) {
    play(ledge("A", {0, 2, 0}) + wall() + floor(), {0, 0, -0.4f});
    runFor(0.2f);
    press("OnJump");
    // The short limit makes sure that the catch really comes right after take-off; a later one
    // would not test the case.
    ASSERT_TRUE(runUntilIn("ClimbAbility", 0.08f));
    ASSERT_EQ(settle(), "A");
    const Vec3 hanging = player->position();
    // The expected result is that the condition never comes true, so all 7 seconds are watched.
    // Any shift of more than a centimetre counts as a rescue.
    EXPECT_FALSE(runUntil([&] { return distance(player->position(), hanging) > 0.01f; }, 7));
}

TEST_F(Climbing, ShimmiesAtOneSpeedWhateverTheFrameRate) {
    for (const int rate : {30, 60, 90, 240}) {
        fps = rate;
        // The ledge reaches 6 m to either side of the start, and 2.5 s at 1.4 m/s take only 3.5 m,
        // so the end never slows the climber. The first half second is left out of the measurement
        // to let the move get up to speed.
        hang(wall() + ledge("A", {0, 5, 0}, 12));
        hold(right);
        runFor(0.5f);
        const float from = player->position().x;
        runFor(2);
        EXPECT_NEAR((player->position().x - from) / 2, 1.4f, 0.03f) << rate;
    }
}

// A long frame near the end of the ledge must not carry the hands past it.
TEST_F(Climbing, AShimmyStopsAtTheLedgesEndThroughStalls) {
    // Every third frame is a long one when stalls is set, so whatever the rate, some of them come
    // as the hands near the end. The end is 1.5 m from the start, about 1.1 s at 1.4 m/s, and the
    // stick is held for three seconds' worth of frames, far longer than needed.
    const auto stopAt = [&](int rate, bool stalls) {
        fps = rate;
        hang(wall() + ledge("A", {0, 5, 0}, 3));
        hold(right);
        for (int frame = 0; frame < 3 * fps; ++frame)
            world().step(stalls && frame % 3 == 2 ? Clock::longestFrame : 1.0f / float(fps));
        return player->position().x;
    };
    fps = 60;
    const float steady = stopAt(60, false);
    // The probes find the end to within their spacing of 5 cm.
    for (const int rate : {30, 60, 90}) EXPECT_NEAR(stopAt(rate, true), steady, 0.05f) << rate;
}

TEST_F(Climbing, PullsUpOntoTheTopFromEitherHang) {
    // The full wall gives a braced hang. The slab is only 0.2 m thick with nothing below it, which
    // gives a free one. Both have their top at 5 m, so the same end position holds for both.
    for (const int rate : {20, 30, 60, 90})
        for (const std::string& top : {wall(5), block({0, 5, 1.75f}, {9, 0.2f, 3}) + ","}) {
            fps = rate;
            hang(top);
            // With the stick at rest a jump means a pull-up; a direction would ask for a hop.
            jump(Vec2(0));
            ASSERT_TRUE(runUntil([&] { return ability() != "ClimbAbility"; }));
            // Read in the very frame in which the climb hands over, before walking or falling
            // could correct a wrong end position.
            EXPECT_NEAR(player->position().y, 5, 0.03f) << rate;
            EXPECT_NEAR(player->position().z, 0.5f, 0.05f) << rate;
            EXPECT_EQ(settle(), "");
        }
}

TEST_F(Climbing, AMovingLedgeTakesAPullUpAlong) {
    // Wall and ledge are children of a kinematic body, so their positions are relative to it. The
    // ledge is named "A" in the text, which keeps hang() from adding one of its own that would
    // stay behind.
    hang(R"({"name": "Lift", "components": {"RigidBody": {"kinematic": true}}, "children": [)" + wall(5) +
         R"({"name": "A", "template": "kit/ledge", "position": [0, 5, 0]}]},)");
    jump(Vec2(0));
    Object& lift = *world().find("Lift");
    // The condition also does the moving: it is asked once a frame, and each time shifts the lift
    // by a frame's share of (2, 1, 2) metres per second.
    ASSERT_TRUE(runUntil([&] {
        lift.setPosition(lift.position() + Vec3(2, 1, 2) / float(fps));
        return ability() != "ClimbAbility";
    }));
    // Measured against the lift, since its place in the world depends on how long the pull-up
    // took. In the lift's own space the goal is the usual one, 5 m up and 0.5 m in from the edge.
    EXPECT_THAT(player->position() - lift.position(), IsNear(Vec3(0, 5, 0.5f), 0.3f));
}

TEST_F(Climbing, AStallOnAMovingWallNeitherDropsTheClimberNorLeavesItBehind) {
    // One wall draws away from the climber at 3 m/s, the other rises at 6 m/s. In a stall of a
    // tenth of a second that is a step of 0.3 m back or 0.6 m up, all in one frame.
    for (const Vec3& velocity : {Vec3(0, 0, 3), Vec3(0, 6, 0)}) {
        hang(R"({"name": "Lift", "components": {"RigidBody": {"kinematic": true}}, "children": [)" + wall(5) +
             R"({"name": "A", "template": "kit/ledge", "position": [0, 5, 0], "with": {"length": 4}}]},)");
        Object& lift = *world().find("Lift");
        const Vec3 held = player->position() - lift.position();
        for (int frame = 0; frame < fps; ++frame) {
            const float seconds = frame == fps / 2 ? Clock::longestFrame : 1.0f / float(fps);
            // The lift moves by the length of the frame that follows, so it keeps its speed
            // through the stall, and the climber has to make up the whole distance in that one
            // step.
            lift.setPosition(lift.position() + velocity * seconds);
            world().step(seconds);
        }
        EXPECT_EQ(settle(), "A") << velocity.y;
        EXPECT_THAT(player->position() - lift.position(), IsNear(held, 0.05f)) << velocity.y;
    }
}

// The wall steps back as far as a braced hang allows, and the feet follow it at their own pace.
TEST_F(Climbing, TheFeetFindTheWallAsFastAtAnyFrameRate) {
    const auto footAfter = [&](int rate) {
        fps = rate;
        // substr(1) drops the opening brace of the wall's text, so that a name can be put in front
        // of its other fields. The name is needed to find the wall and move it.
        hang(R"({"name": "Wall", )" + wall(5).substr(1) + ledge("A", {0, 5, 0}));
        Object& wall = *world().find("Wall");
        wall.setPosition(wall.position() + Vec3(0, 0, 0.15f));
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            // The foot is read before time moves on, so the samples are at 0, 0.1, 0.2 and 0.3 s.
            // A tenth of a second is 3, 6 or 9 whole frames at 30, 60 and 90 fps, which makes the
            // samples comparable one by one.
            seen.push_back(player->get<Animator>()->bonePosition(HumanBone::LeftFoot).z);
            runFor(0.1f);
        }
        return seen;
    };
    const std::vector<float> atSixty = footAfter(60);
    for (const int rate : {30, 90})
        EXPECT_THAT(footAfter(rate), testing::Pointwise(testing::FloatNear(0.003f), atSixty)) << rate;
}

/// How far the hop up's clip has played, or 0 before it begins.
float hopUpClipTime(const Animator& animator) {
    // The normalised time is a fraction of the clip, so the length turns it into seconds: 0.25 of
    // a clip of 0.8 s is 0.2 s. The 0 for any other state lets callers wait for the hop to begin
    // with the same value.
    const StateInfo hop = animator.targetState();
    return hop.isName("Climb.Hop Up") ? hop.normalizedTime * hop.length : 0.0f;
}

// The wall under a foot is probed once a frame, and a stall in the middle of a hop would settle the feet all the way
// toward where the foot ends up, and bring them to rest early.
TEST_F(Climbing, AStallInAHopLeavesTheFeetToSettleAtTheirOwnPace) {
    const auto feetAfterHop = [&](bool stall) {
        fps = 60;
        hang(wall() + ledge("B", {0, 6.5f, 0}));
        jump(up);
        const Animator& animator = *player->get<Animator>();
        const auto clipTime = [&] { return hopUpClipTime(animator); };
        EXPECT_TRUE(runUntil([&] { return clipTime() >= 0.2f; }, 0.5f));
        // The moment on the world's clock at which the clip began. The samples below are timed
        // from here, so a run with a stall and one without are read at the same age of the hop.
        const double begun = world().clock().time - clipTime();
        // The stall comes about 0.2 s into the hop and lasts a tenth, so it is over before the
        // first sample at 0.4 s.
        if (stall) world().step(Clock::longestFrame);
        std::vector<float> seen;
        for (int tenth = 4; tenth <= 9; ++tenth) {
            // The small allowance keeps a sum of frame times that falls just short of a tenth from
            // costing a whole extra frame, in which the foot would move on.
            EXPECT_TRUE(runUntil([&] { return world().clock().time - begun >= tenth / 10.0 - 1e-4; }, 0.2f));
            seen.push_back(animator.bonePosition(HumanBone::LeftFoot).z);
        }
        return seen;
    };
    const std::vector<float> steady = feetAfterHop(false);
    // Not to the millimetre: the foot passes the lip of the ledge below, so the wall is not even between two probes.
    EXPECT_THAT(feetAfterHop(true), testing::Pointwise(testing::FloatNear(0.006f), steady));
}

// Or the feet would cross the lip of the ledge below at other moments, and settle on the wall at another pace.
TEST_F(Climbing, AHopCarriesTheBodyAlongWithItsClipAtAnyFrameRate) {
    const auto heightsOnTheWayUp = [&](int rate) {
        fps = rate;
        hang(wall() + ledge("B", {0, 6.5f, 0}));
        jump(up);
        const Animator& animator = *player->get<Animator>();
        const auto clipTime = [&] { return hopUpClipTime(animator); };
        EXPECT_TRUE(runUntil([&] { return clipTime() > 0; }, 0.2f));
        std::vector<float> heights;
        // Every thirtieth of a second of the clip, which every rate tested steps on.
        for (int mark = 1; mark <= 12; ++mark) {
            // The marks follow the clip and not the clock, so what is compared is the height of
            // the body at the same pose. A thirtieth of a second is 1, 2 or 8 frames at 30, 60 and
            // 240 fps; the 12 marks cover the first 0.4 s.
            EXPECT_TRUE(runUntil([&] { return clipTime() >= float(mark) / 30 - 1e-4f; }, 0.1f));
            heights.push_back(player->position().y);
        }
        return heights;
    };
    const std::vector<float> atSixty = heightsOnTheWayUp(60);
    for (const int rate : {30, 240})
        EXPECT_THAT(heightsOnTheWayUp(rate), testing::Pointwise(testing::FloatNear(0.002f), atSixty)) << rate;
}

TEST_F(Climbing, AHopAlongTheSameLedgeStaysWhereItLands) {
    hang(wall() + ledge("A", {0, 5, 0}, 9));
    jump({0.35f, 0.94f}); // too little to the side for a shimmy
    // The name alone proves little, as a climber that never hopped would be on A too. The distance
    // along the ledge, read half a second later, shows both that it moved and that it did not
    // slide back.
    EXPECT_EQ(settle(), "A");
    runFor(0.5f);
    EXPECT_GT(player->position().x, 1.5f);
}

TEST_F(Climbing, HoldingForwardAndTappingJumpGetsUpAWallSeenFromAnyFairAngle) {
    // A zigzag asks for some aim.
    for (const auto& [stagger, widest] : {std::pair{0.0f, 40.0f}, {0.7f, 10.0f}})
        for (const float askew : {-widest, -widest / 2, 0.0f, widest / 2, widest}) {
            // The wall is turned about the origin, and the starting point is turned with it, so
            // the climber starts at the same spot relative to the wall at every angle.
            play(
                fmt::format(
                    R"({{"template": "kit/route/ledge_wall", "with": {{"ledges": 4, "stagger": {}}}, "rotation": {}}})",
                    stagger, askew),
                fromYaw(askew) * Vec3(-stagger, 0, 1));
            runFor(0.2f);
            hold(up);
            const auto onTop = [&] { return ability() == "Locomotion" && player->position().y > 5.9f; };
            // Each round waits up to a quarter of a second and then taps, without looking at what
            // the climber is doing. The wait ends the loop as soon as the top is reached, so no
            // tap is sent after that.
            for (int taps = 0; taps < 25 && !runUntil(onTop, 0.25f); ++taps) press("OnJump");
            // The position is turned back by the wall's angle for the message, so that failures at
            // different angles can be compared in the wall's own space.
            EXPECT_TRUE(onTop()) << "stagger " << stagger << ", " << askew << "° askew, at "
                                 << ::testing::PrintToString(fromYaw(-askew) * player->position());
        }
}

TEST_F(Climbing, MashingJumpThroughAHopNeverPullsUpSomewhereElse) {
    // Between two grips the ledge's top reads as the world's origin, so the wall leaves room to stand there.
    hang(block({0, 9, 1.75f}, {9, 6, 3}) + "," + ledge("B", {1.5f, 6, 0}));
    jump({0.7f, 0.7f});
    for (int frame = 0; frame < fps; ++frame) press("OnJump");
    EXPECT_EQ(settle(), "B");
}

TEST_F(Climbing, AJumpPressedOnceDuringAHopHopsOnAsSoonAsItLands) {
    // The three ledges are 1.5 m apart, just within the 1.55 m that a hop up can reach. C is out
    // of reach from A, so it can only be got to by a second hop from B.
    hang(wall() + ledge("B", {0, 6.5f, 0}) + ledge("C", {0, 8, 0}));
    jump(up);
    // jump() lets go of the stick, and the second hop needs a direction when B is caught, or the
    // press would ask for something else.
    hold(up);
    runFor(0.2f);
    ASSERT_FALSE(player->get<ClimbAbility>()->isHanging()) << "still on the way up to B";
    press("OnJump");
    const ClimbAbility& climb = *player->get<ClimbAbility>();
    // isHanging() is asked first, so the collider is only looked into while there is a ledge in
    // hand.
    EXPECT_TRUE(runUntil([&] { return climb.isHanging() && climb.CurrentCollider()->object().name == "C"; }, 3));
}

TEST_F(Climbing, LosingTheLedgeInAnyWayAtAnyMomentEndsInAFall) {
    using Loss = void (*)(Object&);
    const std::map<std::string, Loss> losses{
        {"disabled", [](Object& lost) { lost.get<Collider>()->setEnabled(false); }},
        {"destroyed", [](Object& lost) { lost.destroy(); }},
        {"moved away", [](Object& lost) { lost.setPosition(lost.position() + Vec3(15, 0, 0)); }}};
    // The ledge is lost while A is simply held, during a hop to the side, and during a leap to the
    // ledge behind. With three ways to lose it, that makes nine cases.
    const std::vector<std::pair<Vec2, std::string>> moments{{Vec2(0), "A"}, {right, "Beside"}, {back, "Behind"}};

    for (const auto& [how, lose] : losses)
        for (const auto& [stick, target] : moments) {
            SCOPED_TRACE(target + " " + how);
            hang(wall() + ledge("Beside", {2.4f, 5, 0}) + ledge("Behind", {0, 5, -4}, 1, R"(, "rotation": 180)"));
            // The first case must stay hanging, and jump() with the stick at rest would start a
            // pull-up instead.
            if (!isZero(stick)) jump(stick);
            runFor(0.2f);
            lose(*world().find(target));
            ASSERT_TRUE(runUntilIn("Locomotion", 4));
            // The ledge that was moved away goes 15 m, so a climber still tied to it would end far
            // outside these 5 m.
            EXPECT_LT(length(player->position()), 5);
            // Gravity and the collider must both be back on after the climb, or the character
            // would float or pass through the scenery from here on.
            EXPECT_TRUE(body->useGravity && player->get<Collider>()->enabled());

            // Nothing that rode on the ledge has gone with it.
            spawn(R"({"name": "Fresh", "template": "kit/ledge", "position": [-9, 5, 0]})");
            // The same offset from the new ledge that hang() uses for A, 1.4 m below and 0.4 m in
            // front. Catching it shows that the lost ledge left nothing behind that blocks the
            // next climb.
            player->setPose({-9, 3.6f, -0.4f}, noRotation);
            runFor(0.1f);
            EXPECT_EQ(settle(), "Fresh");
        }
}

TEST_F(Climbing, AKnockDownInTheMiddleOfAMoveEndsTheClimb) {
    hang(wall() + ledge("B", {0, 5, -4}, 1, R"(, "rotation": 180)"));
    jump(back);
    runFor(0.1f);
    // The stun reaches the character from outside the climb, a tenth of a second into the leap,
    // and the character must be back in Locomotion within 6 s.
    player->get<CustomAbilityes>()->StunPlayer(AtteckType::Animal, *world().find("A"), 1);
    EXPECT_TRUE(runUntilIn("Locomotion", 6));
}

TEST_F(Climbing, NoInputWedgesStrandsOrTeleportsTheClimber) {
    play(R"({"template": "gym/ledges"})");
    // A fixed seed, so that a run that fails can be repeated with the same inputs and frame rates.
    Random whim(25);
    const ClimbAbility& climb = *player->get<ClimbAbility>();
    for (const Handle<Pellor::Climbing::Ledge>& start : world().findAll<Pellor::Climbing::Ledge>()) {
        const Object& beam = start->object();
        SCOPED_TRACE(beam.path());
        fps = whim.below(30, 120);
        // The offset is in the ledge's own space, 1.5 m below and 0.4 m in front, so the climber
        // starts within reach and facing it however the ledge is turned. The velocity left from
        // the round before is cleared for the same reason.
        player->setPose(beam.transform().apply({0, -1.5f, -0.4f}), beam.rotation());
        body->velocity = Vec3(0);
        runFor(0.3f);

        float busy = 0;
        for (int frame = 0; frame < 12 * fps && !HasFailure(); ++frame) {
            // The odds depend on the frame rate so that the pace of the input does not: at 60 fps
            // the chance is 1 in 20 per frame, about three changes a second. Jumps come as often,
            // drops about once in three seconds.
            if (whim.below(fps / 3) == 0) hold(normalized(Vec2(whim.below(-1, 2), whim.below(-1, 2))));
            player->send("OnJump", whim.below(fps / 3) == 0);
            player->send("OnDrop", whim.below(fps * 3) == 0);
            const Vec3 before = player->position();
            step();

            // Far above the speed of any regular move, so only a jump in position from one frame
            // to the next trips it.
            EXPECT_LT(distance(player->position(), before) * float(fps), 25)
                << player->get<Animator>()->targetState().name;
            // Seconds spent in the climb without hanging, counted from zero again whenever the
            // climber hangs or leaves it. Passing 4 s means that a move has got stuck.
            busy = ability() == "ClimbAbility" && !climb.isHanging() ? busy + deltaTime() : 0;
            EXPECT_LT(busy, 4);
            if (climb.isHanging() || ability() == "Locomotion") {
                // Checked only at rest or on foot, since a move may pass close over an edge. The
                // capsule is slimmer than the body and raised by 0.15 m, so that the ground under
                // the feet does not count.
                EXPECT_FALSE(
                    physics().overlapsAny(Capsule::standing(player->position() + axis::up * 0.15f, 1.4f, 0.15f),
                                          {.triggers = Triggers::Ignore}))
                    << ability() << ::testing::PrintToString(player->position());
            }
            // Back on foot or below the course, nothing more can happen to this climb, so the next
            // ledge gets its turn.
            if (ability() == "Locomotion" || player->position().y < -0.5f) break;
        }
        hold(Vec2(0));
        runFor(1.5f);
    }
}

TEST_F(Climbing, AfterLettingGoOnceEveryLostLedgeGivesTheSamePush) {
    hang(wall() + ledge("B", {0, 2.6f, 0}));
    // The order matters: letting go of A drops the climber onto B, and the second round starts
    // from there by taking B away. Both falls must begin with exactly the same 3 m/s downward,
    // whatever the first one left behind.
    for (const bool letGo : {true, false}) {
        if (letGo) press("OnDrop");
        else world().find("B")->setActive(false);
        ASSERT_TRUE(runUntil([&] { return ability() != "ClimbAbility"; }));
        EXPECT_EQ(body->velocity, Vec3(0, -3, 0));
        EXPECT_EQ(settle(), letGo ? "B" : "");
    }
}

TEST_F(Climbing, RunningOffAnEdgeHangsOnlyFromTheEdgeLayer) {
    for (const auto& [layer, held] : {std::pair{"Ledge", ""}, {"Edge", "A"}}) {
        play(wall(5) + ledge("A", {0, 5, 0}, 6, fmt::format(R"(, "layer": "{}")", layer)) + floor(), {0, 5, 3});
        runFor(0.2f);
        hold({0, -1});
        // A hang has the body about 1.6 m below its ledge, so it gets under 4 m whether it catches
        // this ledge at 5 m or falls past it. Only then does the question of what it holds make
        // sense.
        ASSERT_TRUE(runUntil([&] { return player->position().y < 4; }));
        EXPECT_EQ(settle(), held);
    }
}

TEST_F(Climbing, AKnockDownOnTheWayOverAnEdgeGivesTheBodyBack) {
    // Here the block is the only ground, from z = 0.25 back to 20.25 with its top at 5 m. With no
    // floor below, a character that lost its collider would keep sinking instead of being caught
    // further down.
    play(ledge("A", {0, 5, 0}, 6, R"(, "layer": "Edge")") + block({0, 5, 10.25f}, {9, 5, 20}), {0, 5, 3});
    runFor(0.2f);
    hold({0, -1});
    ASSERT_TRUE(runUntilIn("DropToClimb"));
    hold(Vec2(0));
    player->get<CustomAbilityes>()->StunPlayer(AtteckType::Animal, *world().find("A"), 1);
    // The whole 5 seconds are watched, as the sinking could begin only once the stun is over.
    EXPECT_FALSE(runUntil([&] { return player->position().y < 4.9f; }, 5)) << "it sank into the floor";
    EXPECT_EQ(ability(), "Locomotion");
}

TEST_F(Climbing, AnInvisibleLedgeIsHeldAndOneThatKeepsItsRotationIgnoresItsParents) {
    hang(R"({"name": "Wheel", "position": [0, 5, 0], "children": [{"name": "A", "template": "kit/ledge",
             "components": {"Ledge": {"invisible": true, "alwaysKeepRotation": true}}}]},)");
    // The ledge stays in hand although its beam is not drawn, so the grip must not depend on the
    // renderer.
    EXPECT_FALSE(world().find("A/Beam")->get<MeshRenderer>()->enabled());
    world().find("Wheel")->setRotation(fromEuler(0, 0, 40));
    runFor(0.5f);
    EXPECT_THAT(world().find("A")->right(), IsNear(axis::right, 1e-4f));
    EXPECT_EQ(settle(), "A");
}

TEST_F(Climbing, TheCastsShowOnceTheSwitchHasBeenTouched) {
    // Has to be set before hang(), which starts the scene with this character. The casts are off
    // from the start, so the empty list below is evidence that the climb draws nothing by itself.
    character = R"({"template": "player", "components": {"CastDebug": {"enabled": false}}})";
    hang(wall());
    EXPECT_TRUE(debugLines::all().empty());
    // The trigger is placed where the climber already hangs, so it is touched without any move.
    spawn(R"({"position": [0, 4, -0.3], "components": {"BoxCollider": {"trigger": true}, "CastDebugSwitch": {}}})");
    runFor(0.1f);
    EXPECT_FALSE(debugLines::all().empty());
}

TEST_F(Climbing, ADistantGrabPointIsRefusedOnlyOnTheSameWall) {
    const Handle<Object> marked = spawn(R"({"components": {"Ledge": {"grabPoints": ["Near", "Limit"]}}, "children": [
        {"name": "Near", "rotation": 180}, {"name": "Limit", "tag": "LedgeLimit", "position": [4, 0, 0], "rotation": 180}]})");
    const auto closest = [&](float x, Vec3 normal) {
        const Object* point = marked->get<Pellor::Climbing::Ledge>()->GetClosestPoint({x, 0, 0}, normal);
        return point ? point->name : "";
    };
    // Near is at x = 0 and Limit at x = 4, both facing back. With that same normal Near is still
    // given at 0.2 m but no longer at 0.3 m, while a normal to the side lifts the restriction.
    EXPECT_EQ(closest(0.2f, axis::back), "Near");
    EXPECT_EQ(closest(0.3f, axis::back), "");
    EXPECT_EQ(closest(0.3f, axis::right), "Near");
    EXPECT_EQ(closest(2, Vec3(0)), "Near") << "the earlier of two as near";
    // Limit is 1 m away and on the same wall, yet it is given: the distance that rules out Near
    // does not apply to a point tagged LedgeLimit.
    EXPECT_EQ(closest(3, axis::back), "Limit");
}

TEST_F(Climbing, DebugShapesAreShownOnceAtLeastAndNeverPileUp) {
    using Pellor::Debugging::CastDebug;
    const Handle<CastDebug> debug = world().create("Debug")->add<CastDebug>();
    // No frame passes between the calls, so none of the labels can run out, and only the cap keeps
    // their number down.
    for (int i = 0; i < 1000; ++i) debug->DrawLabel("Cast", Vec3(0), colors::red, 1);
    EXPECT_EQ(debug->labelGizmos.size(), CastDebug::capacity);

    // With a duration of 0 the sphere must still be there after one step, and be gone two steps
    // later.
    debug->DrawSphere(Vec3(0), 1, colors::red, 0);
    step();
    EXPECT_FALSE(debugLines::all().empty());
    step(2);
    EXPECT_TRUE(debugLines::all().empty());

    debug->setEnabled(false);
    debug->DrawSphere(Vec3(0), 1, colors::red, 3);
    EXPECT_TRUE(debug->sphereGizmosQueue.empty()) << "it would show up long after its cast";
}

/// The rates that a phone offers its player, and the extremes that a move must hold at.
class ClimbingAtPhoneRates : public Climbing, public testing::WithParamInterface<int> {
protected:
    // Runs before the test's body, so hang() already plays at the rate under test. A body that
    // needs a steady run for comparison sets fps anew.
    ClimbingAtPhoneRates() { fps = GetParam(); }
};

// Ledge A, 2 m long, runs along the front of a pillar; B runs round its right-hand side, or along a wall that meets A
// at its right-hand end.
TEST_P(ClimbingAtPhoneRates, TurnsEitherCornerOntoTheLedgeRoundItAndHangsThereSquarely) {
    struct Case {
        const char* what;
        std::string scenery;
        // In both cases the climber ends up 0.3 m out from B and 1.6 m below it, and 0.38 m along
        // from the end at the corner. For the outer one, B is at x = 1.25 and starts at z = 0.25,
        // which gives x = 1.55 and z = 0.63.
        Vec3 facing, hanging;
    };
    const Case cases[] = {
        {"outer",
         block({0, 5, 1.25f}, {2, 5, 2}) + "," + ledge("B", {1.25f, 5, 1.25f}, 2, R"(, "rotation": -90)"),
         axis::left,
         {1.55f, 3.4f, 0.63f}},
        {"inner",
         wall(5) + block({2.75f, 5, -1}, {3, 5, 4}) + "," + ledge("B", {1, 5, -1}, 2, R"(, "rotation": 90)"),
         axis::right,
         {0.7f, 3.4f, -0.38f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hang(ledge("A", {0, 5, 0}, 2) + c.scenery);
        hold(right);
        EXPECT_TRUE(runUntil(
            [&] {
                // The collider can be null while the climber is between two grips, so it is tested
                // before its name is read.
                const Collider* held = player->get<ClimbAbility>()->CurrentCollider();
                return held && held->object().name == "B";
            },
            3));
        hold(Vec2(0));
        EXPECT_EQ(settle(), "B");
        runFor(0.5f);
        EXPECT_THAT(player->forward(), IsNear(c.facing, 0.02f));
        EXPECT_THAT(player->position(), IsNear(c.hanging, 0.01f));
    }
}

// A flight from a hang holds its velocity up to a point of its clip, which is only seen in the frame after, and the
// air takes over only in the frame after that. A stall in either, or one that carries the clip over its point, must
// neither carry the flight further nor cut it short.
TEST_P(ClimbingAtPhoneRates, AFlightOffTheWallEndsAtItsMarkThroughAStall) {
    struct Case {
        const char* what;
        std::string scenery;
        Vec2 stick;
        const char* clip;
        // Fractions of the clip, not seconds. The leap has two, one where it takes off and one
        // where its flight ends, and each gets a stall of its own.
        std::vector<float> marks;
    };
    const Case cases[] = {
        {"free hop",
         wall(5) + R"({"name": "A", "template": "kit/ledge", "with": {"length": 1, "freeHop": true},
                       "position": [0, 5, 0]},)",
         right,
         "Climb.Hop Side",
         {0.4f}},
        {"leap off", wall(), back, "Climb.Jump From Wall", {0.6f, 0.9f}},
    };
    for (const Case& c : cases) {
        // A stall that falls this many seconds of the clip before each mark, or none.
        const auto fly = [&](std::optional<float> stallAhead) {
            hang(c.scenery);
            jump(c.stick);
            float top = player->position().y;
            // Wraps the waiting so that the highest point is noted every frame, including those in
            // which the condition is not yet met.
            const auto rising = [&](const std::function<bool()>& until) {
                return runUntil([&] {
                    top = std::max(top, player->position().y);
                    return until();
                });
            };
            for (const float mark : c.marks) {
                EXPECT_TRUE(rising([&] {
                    const StateInfo state = player->get<Animator>()->currentState();
                    // The lead is in seconds and the mark is a fraction, so the lead is divided by
                    // the clip's length: for a clip of 1 s, 0.05 s ahead of 0.6 means waiting for
                    // 0.55.
                    return state.isName(c.clip) && state.normalizedTime >= mark - stallAhead.value_or(0) / state.length;
                }));
                if (stallAhead) world().step(Clock::longestFrame);
            }
            EXPECT_TRUE(rising([&] { return ability() == "Locomotion"; }));
            // Not a place but two results in one value: x is the greatest height and y the
            // distance covered over the ground.
            return Vec2(top, length(horizontal(player->position())));
        };
        const Vec2 steady = fly(std::nullopt);
        // At 0 the stall is the frame just after the mark was seen; at half its length it begins
        // before the mark and carries the clip past it. The steady run waits for the same marks,
        // so the stalls are the only difference.
        for (const float ahead : {0.0f, Clock::longestFrame / 2}) {
            const Vec2 stalled = fly(ahead);
            EXPECT_NEAR(stalled.x, steady.x, 0.03f)
                << c.what << ", stalled " << ahead << " s ahead: the height reached";
            EXPECT_NEAR(stalled.y, steady.y, 0.01f) << c.what << ", stalled " << ahead << " s ahead: how far it went";
        }
    }
}

// With the stick let go, the air brakes a leap from the moment that its flight ends, however the frames and the physics
// steps fall about it: not from the frame after the climb has seen that moment, which the body would fly on through.
TEST_P(ClimbingAtPhoneRates, ALeapOffWithTheStickLetGoLandsAsFarAtAnyRateAndPhase) {
    const auto leap = [&](int rate, float phase) {
        fps = rate;
        hang(wall());
        // One frame made longer by the phase shifts all later frames against the physics steps.
        // The starting point is read after it, so the shift itself adds no distance.
        world().step(1.0f / float(fps) + phase);
        const Vec3 from = player->position();
        jump(back);
        EXPECT_TRUE(runUntilIn("Locomotion"));
        return length(horizontal(player->position() - from));
    };
    const float steady = leap(60, 0);
    for (const float phase : {0.0f, 0.007f, 0.013f}) EXPECT_NEAR(leap(GetParam(), phase), steady, 0.01f) << phase;
}

// A stall in any of the frames about the take-off of a leap, at 0.6 of its clip, moves it on by a tenth of a second
// at once; the clip's end then comes before the physics has reached it, and the flight must still last that long.
TEST_F(Climbing, ALeapWhoseTakeOffFallsInAStallLandsAsFar) {
    fps = 144;
    const auto leap = [&](int stalledFrame) {
        // The frame number counts from the press, and -1 matches none, which gives the run without
        // a stall. At 144 fps, frames 40 to 59 lie between about 0.28 and 0.41 s after it.
        hang(wall());
        const Vec3 from = player->position();
        jump(back);
        for (int frame = 0; frame < 80; ++frame)
            world().step(frame == stalledFrame ? Clock::longestFrame : 1.0f / float(fps));
        EXPECT_TRUE(runUntilIn("Locomotion"));
        return length(horizontal(player->position() - from));
    };
    const float steady = leap(-1);
    for (int stalledFrame = 40; stalledFrame < 60; ++stalledFrame)
        EXPECT_NEAR(leap(stalledFrame), steady, 0.01f) << "a stall in frame " << stalledFrame << " after the press";
}

// The generator at the end names each run after its rate, so a failure shows at which one it
// happened.
INSTANTIATE_TEST_SUITE_P(FramesPerSecond, ClimbingAtPhoneRates, testing::Values(20, 30, 60, 90, 144, 240),
                         testing::PrintToStringParamName());

} // namespace
} // namespace toehold
