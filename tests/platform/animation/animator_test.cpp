/*
 * Drives the Animator through small controllers written in place as JSON. A typical test bakes its
 * clips, has animate() build the animator, moves time on with step() or runFor(), and reads back
 * state names, curves, events or bone positions. Since the curve of a telling clip is 1,
 * getFloat() under the clip's name gives its share of the blend. Clips and added assets come
 * before the controller that names them.
 */
#include "support/animation_test.h"

namespace toehold {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

/// Each has a curve of its own name, which tells its weight.
constexpr auto tellingClips = R"(
    "a": {"length": 1, "loop": true, "curves": {"a": 1}, "events": {"Footstep": [0, 0.5]}},
    "b": {"length": 2, "loop": true, "curves": {"b": 1}, "events": {"Footstep": 0.25}},
    "c": {"length": 1, "curves": {"c": 1}})";

using AnimatorTest = AnimationTest;

TEST_F(AnimatorTest, ACrossFadeTakesItsTimeAndKeepsTheOldStateCurrentUntilItEnds) {
    bake(tellingClips);
    Animator& animator = animate(R"("states": {"A": {"clip": "test/a"}, "Climb.C": {"clip": "test/c"}})");
    animator.crossFade("Climb.C", 0.4f);
    EXPECT_TRUE(animator.inTransition());
    runFor(0.1f);
    // 0.1 s into a fade of 0.4 s the new state weighs 0.25, and a curve of value 1 shows just
    // that.
    EXPECT_NEAR(animator.getFloat("c"), 0.25f, 1e-3);
    EXPECT_TRUE(animator.currentState().isName("Base Layer.A"));

    runFor(1.2f);
    EXPECT_FALSE(animator.inTransition());
    EXPECT_TRUE(animator.currentState().isName("C"));
    // 1.3 s have passed since the fade began and the clip lasts 1 s. Its time counts from the
    // start of the fade and runs on past 1, though the clip does not loop.
    EXPECT_NEAR(animator.currentState().normalizedTime, 1.3f, 1e-3);
}

TEST_F(AnimatorTest, AnInterruptedFadeGoesOnFromItsBlendAndOnlyOneShotsRestart) {
    bake(tellingClips);
    Animator& animator =
        animate(R"("states": {"A": {"clip": "test/a"}, "B": {"clip": "test/b"}, "C": {"clip": "test/c"}})");
    runFor(0.5f);
    animator.crossFade("A", 0.2f);
    EXPECT_FALSE(animator.inTransition());

    animator.crossFade("B", 1);
    runFor(0.5f);
    animator.crossFade("C", 1);
    step();
    // A and B stood at half each when C cut in. One frame later A must still be near 0.5; a fade
    // that dropped the unfinished blend would start from 1 or 0.
    EXPECT_NEAR(animator.getFloat("a"), 0.5f, 0.03);
    EXPECT_NEAR(animator.getFloat("a") + animator.getFloat("b") + animator.getFloat("c"), 1, 1e-4);

    runFor(2);
    // C is current by now and does not loop, so fading to it again plays it from its start.
    animator.crossFade("C", 0.1f);
    EXPECT_EQ(animator.targetState().normalizedTime, 0);
}

TEST_F(AnimatorTest, BlendsWeighTheirNeighbours) {
    bake(tellingClips);
    Animator& animator = animate(R"("parameters": {"x": "float", "y": "float"}, "states": {
        "Line": {"by": "x", "blend": [{"at": 0, "clip": "test/a"}, {"at": 2, "clip": "test/b"}, {"at": 6, "clip": "test/c"}]},
        "Plane": {"by": ["x", "y"], "blend": [
            {"at": [0, 0], "clip": "test/a"}, {"at": [1, 0], "clip": "test/b"}, {"at": [0, 1], "clip": "test/c"}]}})");
    // Weights are in the order a, b, c. On the line, 0.5 is a quarter of the way from 0 to 2,
    // which gives 0.75 and 0.25, and 3 is a quarter of the way from 2 to 6. Values beyond the ends
    // take the end clip whole. On the plane, (1, 1) is equally far from b and c, which share it
    // and leave a nothing.
    const struct {
        const char* state;
        Vec2 at;
        Vec3 weights;
    } cases[] = {{"Line", {-1, 0}, {1, 0, 0}},        {"Line", {0.5f, 0}, {0.75f, 0.25f, 0}},
                 {"Line", {3, 0}, {0, 0.75f, 0.25f}}, {"Line", {9, 0}, {0, 0, 1}},
                 {"Plane", {0, 1}, {0, 0, 1}},        {"Plane", {1, 1}, {0, 0.5f, 0.5f}}};
    for (const auto& [state, at, weights] : cases) {
        animator.play(state);
        animator.setFloat("x", at.x);
        animator.setFloat("y", at.y);
        step();
        EXPECT_THAT(Vec3(animator.getFloat("a"), animator.getFloat("b"), animator.getFloat("c")),
                    IsNear(weights, 1e-4f))
            << state << " at " << at.x;
    }
}

TEST_F(AnimatorTest, EventsComeOnceALapWithTheWeightOfTheirClip) {
    bake(tellingClips);
    Animator& animator = animate(R"("parameters": {"x": "float"}, "states": {
        "Walk": {"by": "x", "blend": [{"at": 0, "clip": "test/a"}, {"at": 1, "clip": "test/b"}]},
        "Back": {"clip": "test/b", "speed": -1}})");
    const Handle<Footsteps> heard = animator.object().add<Footsteps>();
    animator.setFloat("x", 0.25f);
    runFor(1.5f); // a lap of this blend takes 1.25 s
    // 1.5 s is 1.2 laps. In the first, a sounds at 0, b at 0.25 and a at 0.5; then a sounds once
    // more as the second lap begins. The run ends before b's next turn at 1.25 laps.
    EXPECT_THAT(heard->weights, ElementsAre(0.75f, 0.25f, 0.75f, 0.75f));

    heard->weights.clear();
    animator.play("Back");
    runFor(1.4f);
    // Going backwards from 0, 1.4 s of a 2 s clip is 0.7 of a lap. That leaves it at 0.3, just
    // short of the event at 0.25.
    EXPECT_THAT(heard->weights, ElementsAre());
    runFor(2.2f);
    // After 3.6 s in all it has gone back 1.8 laps and met the event twice, at 0.75 and at 1.75
    // laps.
    EXPECT_THAT(heard->weights, ElementsAre(1, 1));
}

TEST_F(AnimatorTest, TransitionsWaitForTheirExitTimeAndConditionsAndUseUpTriggers) {
    bake(tellingClips);
    addAsset("animators/more.json", R"({"parameters": {"hop": "int"}, "states": {
        "C": {"clip": "test/c", "transitions": [{"to": "A", "exitTime": 1}]}}})");
    Animator& animator = animate(R"("include": ["more"], "parameters": {"go": "trigger", "flying": "bool"},
        "start": "A", "anyState": [{"to": "C", "when": "go"}], "states": {
        "A": {"clip": "test/a", "transitions": [{"to": "B", "exitTime": 0.5, "when": ["hop == -2", "!flying"]}]},
        "B": {"clip": "test/b"}})");
    const auto after = [&](float seconds) { return runFor(seconds), animator.currentState().name; };
    animator.setTrigger("go");
    EXPECT_EQ(after(0.9f), "C");
    // C has come to the end of its 1 s clip. That A stays current from here shows the trigger was
    // used up, or anyState would lead back to C.
    EXPECT_EQ(after(0.2f), "A");
    EXPECT_EQ(after(0.6f), "A");
    animator.setInt("hop", -2);
    EXPECT_EQ(after(0.6f), "A") << "this lap's exit has passed";
    // The exit opens once a lap. A has now run for about 1.6 laps and met it at 1.5 with both
    // conditions true.
    EXPECT_EQ(after(0.3f), "B");
}

TEST_F(AnimatorTest, ThePlayerLandsOnlyWhenItComesOutOfTheAir) {
    Animator& animator = animate(R"("include": ["player"])");
    // Both cases ask for Grounded. Out of the air the controller puts Land in between, and Land
    // must then lead on to Grounded by itself within the second that follows.
    for (const auto& [from, through] : {std::pair{"Air.Falling", "Land"}, std::pair{"Strafe", "Grounded"}}) {
        animator.play(from);
        animator.crossFade("Grounded", 0.25f);
        runFor(0.1f);
        EXPECT_EQ(animator.targetState().name, through);
        runFor(1);
        EXPECT_EQ(animator.currentState().name, "Grounded");
    }
}

TEST_F(AnimatorTest, MirroringExchangesLimbsCurvesAndRootMotion) {
    bake(R"("point": {"length": 1, "travel": [1, 0, 0], "curves": {"RightHand": 1},
                      "keys": [{"t": 0, "Chest": [5, 20, 10], "RightHand": {"at": [0.4, 1.3, 0.2]}}]})");
    Animator& animator = animate(
        R"("parameters": {"Mirror": "bool"}, "states": {"Point": {"clip": "test/point", "mirrorBy": "Mirror"}})");
    animator.setBool("Mirror", true);
    step();
    EXPECT_THAT(animator.bonePosition(HumanBone::LeftHand), IsNear(Vec3(-0.4f, 1.3f, 0.2f), 1e-3f));
    EXPECT_EQ(animator.getFloat("LeftHand"), 1);
    EXPECT_EQ(animator.getFloat("RightHand"), 0);
    // The clip travels 1 m a second to the right. One frame covers a sixtieth of that, so the
    // factor of 60 gives back the speed, now to the left.
    EXPECT_THAT(animator.deltaPosition() * 60.f, IsNear(axis::left, 1e-3f));
}

TEST_F(AnimatorTest, IkReachesItsGoalForOneFrameAndAttachmentsFollow) {
    Animator& animator = animate(R"("states": {"Idle": {"clip": "ground/idle"}})");
    animator.object().setPose({3, 0, 0}, fromYaw(90));
    // At speed 0 the clip stands still, so what changes between the frames below comes from the IK
    // alone.
    animator.speed = 0;
    step();
    const Vec3 hand = animator.ikPosition(IkGoal::RightHand);
    const Vec3 foot = animator.ikPosition(IkGoal::LeftFoot);
    const Vec3 goal(3.3f, 1.4f, -0.2f);
    animator.ikPass.subscribe(&animator, [&] {
        animator.setIkPosition(IkGoal::RightHand, goal, 1);
        animator.setIkRotation(IkGoal::RightHand, fromYaw(90), 1);
        // At half weight the foot goes half of the 0.4 m, hence the 0.2 m expected below.
        animator.setIkPosition(IkGoal::LeftFoot, foot + axis::up * 0.4f, 0.5f);
    });
    step();
    const Object& ring = *animator.bone(HumanBone::RightHand);
    EXPECT_THAT(ring.position(), IsNear(goal, 1e-3f));
    EXPECT_THAT(-ring.up(), IsNear(axis::right, 1e-3f)) << "the fingers";
    EXPECT_THAT(-ring.right(), IsNear(axis::down, 1e-3f)) << "the palm";
    EXPECT_THAT(animator.bonePosition(HumanBone::LeftFoot), IsNear(foot + axis::up * 0.2f, 1e-3f));
    // The object stands at x = 3 and its yaw of 90 makes it face along x, so a greater x is
    // further forward.
    EXPECT_GT(animator.bonePosition(HumanBone::LeftLowerLeg).x, 3.15f) << "the knee bends forward";

    animator.ikPass.clear();
    step();
    EXPECT_THAT(ring.position(), IsNear(hand, 1e-4f));
}

TEST_F(AnimatorTest, SkinsFollowTheBonesByNameAndADisabledAnimatorFollowsItsObjects) {
    Animator& animator = animate(R"("states": {"Run": {"clip": "ground/run"}})");
    runFor(0.2f);
    Skeleton skeleton = *loadAsset<Skeleton>("humanoid");
    skeleton.bones.push_back({"Tail", 0, {0, 0.8f, -0.2f}});
    std::vector<Mat4> matrices;
    // Takes a bone's resting place through its skinning matrix, which must land where the bone is
    // now. The matrices are made anew at each call, so a changed pose counts.
    const auto skinned = [&](std::string_view bone) {
        animator.skin(skeleton, matrices);
        return Vec3(matrices[skeleton.find(bone)] * Vec4(skeleton.bones[skeleton.find(bone)].position, 1));
    };
    EXPECT_THAT(skinned("LeftFoot"), IsNear(animator.bonePosition(HumanBone::LeftFoot), 1e-4f));
    EXPECT_THAT(distance(skinned("Tail"), skinned("Hips")), FloatNear(0.2f, 1e-4f));

    animator.setEnabled(false);
    animator.bone(HumanBone::RightHand)->setPosition({1, 2, 3});
    step();
    EXPECT_THAT(skinned("RightHand"), IsNear(Vec3(1, 2, 3), 1e-4f));
}

TEST_F(AnimatorTest, AnotherControllerStartsAfreshWithTheSameParameters) {
    bake(tellingClips);
    Animator& animator =
        animate(R"("parameters": {"other": "bool", "Speed": "float"}, "states": {"A": {"clip": "test/a"}})");
    animator.setFloat("Speed", 3);
    animator.setController(loadAsset<AnimatorController>("player"));
    EXPECT_TRUE(animator.currentState().isName("Grounded"));
    EXPECT_FALSE(animator.hasState("A"));
    EXPECT_EQ(animator.getFloat("Speed"), 3);
}

TEST_F(AnimatorTest, WithoutASkeletonClipsMoveObjectsFromWhereTheyRest) {
    bake(R"("open": {"length": 1, "keys": [{"t": 0, "Lid": {"move": [0, 0.5, 0], "scale": 2}}]})", false);
    Animator& animator = animate(R"("states": {"Shut": {}, "Open": {"clip": "test/open"}})", false);
    const Handle<Object> lid = animator.object().find("Lid");
    animator.crossFade("Open", 1);
    runFor(0.5f);
    // The lid rests 1 m up and the clip lifts it by 0.5 m. Halfway through the fade from the empty
    // state that makes 1.25 m, and a scale halfway from 1 to 2.
    EXPECT_THAT(lid->position(), IsNear(Vec3(0, 1.25f, 0), 1e-3f));
    EXPECT_THAT(lid->localScale(), IsNear(Vec3(1.5f), 1e-3f));
    animator.rebind();
    step();
    EXPECT_THAT(lid->position(), IsNear(axis::up, 1e-5f));
}

TEST_F(AnimatorTest, FaultsInAControllerAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"clip": "ground/skip"})", "no clip \"ground/skip\""},
        {R"({"clip": "ground/run", "mirrorBy": "Side"})", "no parameter \"Side\""},
        {R"({"transitions": [{"to": "Z", "exitTime": 1}]})", "no state \"Z\""},
        {R"({"transitions": [{"to": "A", "when": "x > fast"}]})", "must end in a number"},
        {R"({"by": "x", "blend": [{"at": 1}, {"at": 1}]})", "another motion is at this place"},
        {R"({"clp": "ground/run"})", "clp"}};
    for (const auto& [state, message] : cases) {
        // The same file is written over for each case, so load() has to read it afresh. The
        // message must hold both the fault and the file's name.
        addAsset("animators/bad.json",
                 std::string(R"({"parameters": {"x": "float"}, "states": {"A": )") + state + "}}");
        EXPECT_THAT([] { AnimatorController::load("bad"); }, AllOf(FailsWith(message), FailsWith("bad.json")));
    }
}

} // namespace
} // namespace toehold
