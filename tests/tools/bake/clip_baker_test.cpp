/*
 * Plays clips to measure where hands and feet end up, and feeds the baker broken keys to read its
 * errors. Clips written here go through bake() before an animator can play them. The walking test
 * uses the player controller instead.
 */
#include "support/animation_test.h"

namespace toehold {
namespace {

using ClipBakerTest = AnimationTest;

TEST_F(ClipBakerTest, APinnedHandStaysPutWhileTheRootAndTheBodyMove) {
    bake(R"("pull": {"length": 1, "keys": [
        {"t": 0, "Hands": {"pin": [0.3, 1.6, 0.25]}, "Hips": [0, 0, 0]},
        {"t": 1, "root": [0.1, 0.7, 0.1], "rootTurn": 20, "Hips": [20, 0, 5]}]})");
    Animator& animator = animate(R"("states": {"Pull": {"clip": "test/pull"}})");
    animator.applyRootMotion = true;
    for (fps = 90; animator.currentState().normalizedTime < 1;) {
        step();
        // The pin gives x = 0.3 for both hands; the left one is expected mirrored, within 0.002
        // after each step.
        ASSERT_THAT(animator.bonePosition(HumanBone::LeftHand), IsNear(Vec3(-0.3f, 1.6f, 0.25f), 2e-3f));
    }
}

TEST_F(ClipBakerTest, ThePlayersFeetStayPlantedAtEverySpeedOfTheStick) {
    const Handle<Object> player = spawn(R"({"components": {"Animator": {"controller": "player"}}})");
    Animator& animator = *player->get<Animator>();
    const Skeleton& skeleton = animator.controller()->skeleton;
    const auto ballOfFoot = [&] {
        std::vector<Mat4> matrices;
        animator.skin(skeleton, matrices);
        // The point is given in the bind pose, and the skinning matrix carries it to the current
        // one.
        return Vec3(matrices[skeleton.find("RightFoot")] * Vec4(0.11f, 0, 0.135f, 1));
    };
    animator.setFloat("Speed", 5.3f);
    for (const float speed : {1.0f, 2.0f, 3.5f, 5.3f}) {
        animator.setFloat("Motion Speed", speed / 5.3f);
        animator.play("Grounded", 0.22f);
        animator.advance(0);
        const Vec3 planted = ballOfFoot();
        const float seconds = 0.08f * animator.currentState().length;
        animator.advance(seconds);
        // A planted foot moves back relative to the body as fast as the body advances, so adding
        // the travel leaves about zero. At speed 2 for 0.1 s the travel is 0.2, and slip must stay
        // under 0.03.
        const Vec3 slip = ballOfFoot() - planted + axis::forward * speed * seconds;
        EXPECT_NEAR(planted.y, 0, 0.025f) << speed;
        EXPECT_LT(length(horizontal(slip)), 0.15f * speed * seconds) << speed;
    }
}

TEST_F(ClipBakerTest, FaultsInASourceAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"t": 0, "Tail": [0, 0, 0]})", "no such bone"},
        {R"({"t": 0, "pose": "lounge"})", "no pose \"lounge\""},
        {R"({"t": 2})", "from 0 to 1"},
        {R"({"t": 0, "Spine": {"at": [0, 1, 0]}})", "only the end of a limb"},
        {R"({"t": 0, "Feet": {"at": [0, 0, 0], "flair": 3}})", "flair"}};
    for (const auto& [key, message] : cases) {
        const std::string clips = std::string(R"("bad": {"length": 1, "keys": [)") + key + "]}";
        // Each matcher calls the lambda itself, so the clip is baked again for the second. The
        // error must name both the fault and the file.
        EXPECT_THAT([&] { bake(clips); }, AllOf(FailsWith(message), FailsWith("test.json")));
    }
}

} // namespace
} // namespace toehold
