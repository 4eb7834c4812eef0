/*
 * Runs tweens in a real world and checks their values, timing and end. Each tween has an owner,
 * whose end also ends the tween, and most act on a separate target. play() steps the world by a
 * fixed frame time, so the expected values follow from the number of frames.
 */
#include "tween/tween.h"

#include "scene/world.h"

#include <gtest/gtest.h>

namespace toehold {
namespace {

// Serves as the owner of the tweens and offers a plain float to animate.
struct Dial : Component {
    float value = 0;
};

class TweenTest : public testing::Test {
protected:
    void play(int frames, float frameTime = 0.1f) {
        for (int i = 0; i < frames; ++i) world.step(frameTime);
    }

    // Has to come before the handles, whose initial values are created in it.
    World world;
    Handle<Dial> owner = world.create("Owner")->add<Dial>();
    Handle<Object> target = world.create("Target");
};

TEST(Ease, HasItsShapeAndNoJumpAtEitherEnd) {
    // For example, InQuad gives 0.25 * 0.25 = 0.0625 and OutQuad 1 - 0.75 * 0.75 = 0.4375. InBack
    // is below zero because it first moves backwards.
    const std::pair<Ease, float> atAQuarter[] = {
        {Ease::Linear, 0.25f},        {Ease::InQuad, 0.0625f},  {Ease::OutQuad, 0.4375f},   {Ease::InOutQuad, 0.125f},
        {Ease::InOutQuart, 0.03125f}, {Ease::OutSine, 0.3827f}, {Ease::InOutSine, 0.1464f}, {Ease::OutExpo, 0.824f},
        {Ease::InBack, -0.0641f},     {Ease::OutBack, 0.8174f}, {Ease::InOutFlash, 0.125f}};
    for (const auto& [ease, weight] : atAQuarter) {
        SCOPED_TRACE(enumNames(ease)[std::size_t(ease)]);
        EXPECT_NEAR(eased(ease, 0.25f), weight, 1e-3);
        // Measured just inside the ends, where a jump would show; at exactly 0 and 1 it could stay
        // hidden.
        EXPECT_NEAR(eased(ease, 1e-4f), 0, 1e-3);
        EXPECT_NEAR(eased(ease, 1 - 1e-4f), 1, 1e-3);
    }
}

TEST_F(TweenTest, StartsFromTheValueAtTheEndOfItsDelayAndCompletesOnce) {
    int completions = 0;
    tweenField(*owner, *owner, &Dial::value, 1, 0.5f);
    const Tween back =
        tweenField(*owner, *owner, &Dial::value, 0, 1).ease(Ease::Linear).delay(1).onComplete([&] { ++completions; });
    // After 1.5 seconds the second tween is halfway from 1 to 0. Had it noted its start when it
    // was made, it would have gone from 0 to 0.
    play(15);
    EXPECT_NEAR(owner->value, 0.5f, 1e-4);
    EXPECT_TRUE(back.isRunning());
    play(5);
    EXPECT_EQ(owner->value, 0);
    EXPECT_FALSE(back.isRunning());
    // Further frames must not call the completion again.
    play(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OnlyAnUnscaledOneCountsDownWhilePaused) {
    world.clock().timeScale = 0;
    std::vector<int> shown;
    tweenPosition(*owner, *target, Vec3(1), 1);
    tweenValue(*owner, 4, 0, 4, [&](int value) { shown.push_back(value); }).ease(Ease::Linear).unscaled();
    play(20, 0.4f);
    // The value falls by 0.4 a frame: 3.6, 3.2, 2.8 and so on, each rounded to the nearest whole
    // number. It ends after 10 of the 20 frames, and the calls end with it.
    EXPECT_EQ(shown, (std::vector{4, 3, 3, 2, 2, 2, 1, 1, 0, 0}));
    EXPECT_EQ(target->position(), Vec3(0));
}

TEST_F(TweenTest, KeepsStepWithThePhysicsAtAnyFrameRate) {
    for (const int rate : {30, 90}) {
        int updates = 0;
        tweenPosition(*owner, *target, Vec3(float(rate)), 1).onPhysicsStep();
        tweenValue(*owner, 0.f, 1.f, 1, [&](float) { ++updates; }).onPhysicsStep();
        play(2 * rate, 1.f / float(rate));
        // One second holds 50 physics steps, whether it is made of 30 frames or of 90.
        EXPECT_EQ(updates, 50);
        EXPECT_EQ(target->position(), Vec3(float(rate)));
    }
}

TEST_F(TweenTest, EndsWithoutCompletingWhenKilledOrOrphaned) {
    // The owner's end stands last because the loop makes a new target for each round but no new
    // owner.
    const std::function<void(Tween&)> endings[] = {
        [](Tween& tween) { tween.kill(); },
        [](Tween&) { killAllTweens(); },
        [&](Tween&) { target->destroy(); },
        [&](Tween&) { owner->destroy(); },
    };
    for (const auto& end : endings) {
        target = world.create("Target");
        Tween tween = tweenScale(*owner, *target, Vec3(2), 1).onComplete([] { ADD_FAILURE(); });
        play(2);
        end(tween);
        play(20);
        EXPECT_FALSE(tween.isRunning());
    }
    // A tween that loses its target or owner ends quietly, without counting as a fault.
    EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(TweenTest, ACompletionMayRestartItsOwnTween) {
    Tween tween;
    int rounds = 0;
    const std::function<void()> again = [&] {
        ++rounds;
        tween.kill();
        // With a duration of 0 the new tween completes in the next frame, not in the same one, or
        // the step would never return. One direct call and 5 frames make 6 rounds.
        tween = tweenScale(*owner, *target, Vec3(2), 0).onComplete(again);
    };
    again();
    play(5);
    EXPECT_EQ(rounds, 6);
}

TEST_F(TweenTest, RotationTakesTheShortWayAndASpinTheWhole) {
    tweenRotation(*owner, *target, fromEuler(0, 0, -340), 1).ease(Ease::Linear);
    tweenSpin(*owner, owner->object(), Vec3(0), Vec3(0, 0, -340), 1).ease(Ease::Linear);
    // Half the time has passed. The rotation treats -340 degrees as 20 and stands at 10, while the
    // spin has turned by -170, which reads as 190.
    play(5);
    EXPECT_NEAR(toEuler(target->rotation()).z, 10, 0.01);
    EXPECT_NEAR(toEuler(owner->object().rotation()).z, 190, 0.01);
}

} // namespace
} // namespace toehold
