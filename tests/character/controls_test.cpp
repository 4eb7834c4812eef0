/*
 * Drives the character through its input devices and checks what arrives: a look value, an
 * ability, a turned camera or a paused clock. The first group puts single touch elements on a
 * canvas, and its touch() and lift() also step the world, so a result can be read straight after
 * them. The second opens a whole course to compare finger, mouse and stick and to try the
 * gyroscope and the jump button. The last covers death, damage and the ragdoll. Target is the
 * listener that two of the groups attach to the player to record what it is sent.
 */
#include "character/character_test.h"
#include "character/components/damage_trigger.h"
#include "character/components/ragdoll.h"
#include "character/controller/fixed_touch_field.h"
#include "level/course_test.h"
#include "physics/collider.h"

namespace toehold {
namespace {

/// On a screen of 1920 by 1080, where a canvas unit is a pixel.
class Controls : public CharacterTest {
protected:
    // The elements are children of one canvas, separated by commas with none at the end. The scene
    // has to be played first, since the canvas is spawned into it, and the step at the end lets
    // the elements start before a finger comes down.
    void show(const std::string& elements) {
        input().screenSize = {1920, 1080};
        play(floor());
        spawn(R"({"components": {"Canvas": {}}, "children": [)" + elements + "]}");
        step();
    }

    // Puts a finger down or moves one that is already there. The step makes the movement since the
    // last call the movement of a single frame.
    void touch(int finger, Vec2 at) {
        input().touch(finger, at);
        step();
    }
    void lift(int finger) {
        input().lift(finger);
        step(2);
    }

    static constexpr Vec2 middle{960, 540};
};

TEST_F(Controls, TheLookFieldFollowsItsOwnFingerAlone) {
    show(R"({"components": {"UiRect": {"size": 400}, "FixedTouchField": {}}})");
    // A reference to the live field, so each check below reads the value of the latest frame.
    const Vec2& look = world().find<Keswin::FixedTouchField>()->Look;
    // The field is 400 px wide around the middle, from x = 760 to 1160, so finger 1 lands outside
    // it. When that finger moves later while finger 2 rests, the look must be zero.
    touch(1, {100, 100});
    touch(2, middle);
    touch(2, middle + Vec2(20, -10));
    EXPECT_THAT(look, IsNear(Vec2(3, -1.5f), 1e-4f));
    touch(1, {150, 100});
    EXPECT_EQ(look, Vec2(0));
    touch(2, middle);
    lift(2);
    EXPECT_EQ(look, Vec2(0));
}

TEST_F(Controls, AHeldButtonLastsAndThePauseButtonToggles) {
    show(R"({"components": {"UiRect": {"size": 100}, "MobileButton": {"Button": "Zoom"}}},
            {"components": {"UiRect": {"size": 100, "position": [300, 0]}, "MobileButton": {"Button": "Pause", "player": "."},
                            "PauseComponent": {}}})");
    touch(1, middle);
    runFor(0.5f);
    EXPECT_EQ(ability(), "Strafe");
    lift(1);
    EXPECT_TRUE(runUntilIn("Locomotion", 0.1f));

    // The first tap stops the clock and the second starts it again. The second is handled while
    // the time scale is 0, so the button must not depend on game time.
    for (const float timeScale : {0.0f, 1.0f}) {
        touch(1, middle + Vec2(300, 0));
        lift(1);
        EXPECT_EQ(world().clock().timeScale, timeScale);
    }
}

class Target final : public Component, public IDamage {
public:
    int damage = 0;
    Vec2 look{0};

    void listen(Messages& m) override { m.on("OnLook", this, &Target::OnLook); }
    void OnLook(Vec2 value) { look = value; }
    // Adds up instead of storing the last value, so that a second hit from the same trigger would
    // show.
    void Damage(int points) override { damage += points; }
};

TEST_F(Controls, TheFixedStickSendsItsTiltEveryFrameUntilItIsLetGo) {
    show(R"({"components": {"UiRect": {"size": 200}, "MobileJoystick": {"IsCameraJoystick": true, "InvertY": true,
                            "m_MoveRange": 1, "m_BackgroundRect": ".", "m_HandleStickRect": "Knob"}},
             "children": [{"name": "Knob", "components": {"UiRect": {"size": 50}}}]})");
    const Handle<Target> target = player->add<Target>();
    // The stick is 200 px wide, so 50 px from its middle is half of its 100 px radius. The next
    // touch is 500 px away: the tilt is cut to length 1, (0.6, 0.8), and InvertY turns that into
    // (0.6, -0.8).
    touch(1, middle + Vec2(50, 0));
    EXPECT_THAT(target->look, IsNear(Vec2(0.5f, 0), 1e-4f));
    touch(1, middle + Vec2(300, 400));
    EXPECT_THAT(target->look, IsNear(Vec2(0.6f, -0.8f), 1e-4f));
    lift(1);
    EXPECT_EQ(target->look, Vec2(0));
}

using CourseControls = CourseTest;

// 300 px in half a second, with a stall of 0.2 s on the way: each device turns the camera as far at any frame rate.
TEST_F(CourseControls, ASwipeTheMouseAndTheStickTurnTheCameraAsFarAtAnyFrameRate) {
    enum class Device { Finger, Mouse, Stick };
    const auto turn = [&](Device device, int rate) {
        fps = rate;
        input().screenSize = {1920, 1080};
        openCourse("Classic");
        const Handle<Object> target = player->get<Pellor::Controller::CSPlayerController>()->CameraTarget;
        float yaw = yawOf(target->rotation()), turned = 0;
        const auto frame = [&](float seconds) {
            world().step(seconds);
            // Adding up the change of each frame keeps the total right when the yaw passes the
            // point where it wraps. The exchange hands over the old yaw while storing the new one,
            // and the other argument reads the rotation afresh, so the order in which the two are
            // evaluated makes no difference.
            turned += angleDifference(std::exchange(yaw, yawOf(target->rotation())), yawOf(target->rotation()));
        };

        // At 60 fps this is 18 frames, 0.3 s in all, with the stall of 0.2 s put in after the
        // first 6. At 600 px a second, the half second makes 300 px at every rate.
        std::vector<float> frames(static_cast<std::size_t>(rate * 3 / 10), 1.0f / float(rate));
        frames.insert(frames.begin() + rate / 10, 0.2f);
        const Vec2 start(960, 540);
        if (device == Device::Finger) input().touch(1, start);
        frame(1.0f / float(rate));
        float swiped = 0;
        for (const float seconds : frames) {
            swiped += 600 * seconds;
            // The touch takes a position, so it needs the sum so far; the mouse takes the movement
            // of this frame alone, and the stick is simply held over.
            if (device == Device::Finger) input().touch(1, start + Vec2(swiped, 0));
            if (device == Device::Mouse) input().moveMouse(Vec2(0), {600 * seconds, 0});
            if (device == Device::Stick) input().setRightStick({1, 0});
            frame(seconds);
        }
        input().setRightStick(Vec2(0));
        if (device == Device::Finger) input().lift(1);
        for (int i = 0; i < 3; ++i) frame(1.0f / float(rate));
        return turned;
    };
    for (const Device device : {Device::Finger, Device::Mouse, Device::Stick}) {
        const float atSixty = turn(device, 60);
        // Without this, a device that did not turn the camera at all would agree with itself at
        // every rate and pass.
        EXPECT_GT(std::abs(atSixty), 20) << int(device);
        for (const int rate : {30, 90}) EXPECT_NEAR(turn(device, rate), atSixty, 0.5f) << int(device) << " at " << rate;
    }
}

TEST_F(CourseControls, TheGyroscopeLooksAroundOnlyWhenItIsChosen) {
    for (const bool chosen : {true, false}) {
        // The choice is made before the course opens. It is a shared setting that outlives the
        // course, and the order of the loop leaves it off at the end.
        PDATA::UseGyro = chosen;
        openCourse("Classic");
        input().setRotationRate({0.5f, 1, 2});
        step();
        // The turn about y becomes the sideways look with its sign reversed, the one about x the
        // upward look, and the 2 about z is left out.
        EXPECT_EQ(player->get<Pellor::Controller::CSPlayerController>()->Look, chosen ? Vec2(-1, 0.5f) : Vec2(0));
    }
}

TEST_F(CourseControls, OnlyTheHubsButtonJumpsAndAPressThatNobodyTakesIsForgotten) {
    openCourse("Classic");
    const auto controller = player->get<Pellor::Controller::CSPlayerController>();
    // With the scheduler stopped no ability takes the press, so what becomes of it is up to the
    // controller alone.
    player->get<Pellor::AbilityScheduler>()->StopScheduler();
    player->send("OnJump", true);
    player->send("OnWalk", true);
    player->send("OnMove", Vec2(0, 1));
    EXPECT_FALSE(controller->Jump || controller->Walk || !isZero(controller->Move));

    // The paused click comes first and must leave nothing behind. The second click is still
    // remembered after 0.25 s and must be gone 0.1 s later.
    for (const bool paused : {true, false}) {
        controller->pauseJump = paused;
        hub->onClickJump();
        runFor(0.25f);
        EXPECT_EQ(controller->Jump, !paused);
    }
    runFor(0.1f);
    EXPECT_FALSE(controller->Jump);
}

using Harm = CharacterTest;

TEST_F(Harm, TheDeadNeitherFallNorCollideNorObey) {
    // Starts 3 m above the floor, so a body still under gravity would have dropped well within the
    // second.
    play(floor(), {0, 3, 0});
    player->send("Die");
    hold({0, 1});
    runFor(1);
    EXPECT_THAT(player->position(), IsNear(Vec3(0, 3, 0), 0.05f));
    EXPECT_FALSE(player->get<Collider>()->enabled());
}

TEST_F(Harm, ADamageTriggerHurtsOnceAndSparesItsTag) {
    play(floor() + R"(, {"position": [0, 1, 2], "components": {"BoxCollider": {"trigger": true}, "DamageTrigger": {}}},
        {"position": [0, 1, 4], "components": {"BoxCollider": {"trigger": true}, "DamageTrigger": {"ignoreTag": "Player"}}})");
    const Handle<Target> target = player->add<Target>();
    hold({0, 1});
    runFor(2);
    // One hit of 50 in total: the second trigger spares the tag "Player", and repeated hits from
    // the first would have added up to more.
    EXPECT_EQ(target->damage, 50);
}

TEST_F(Harm, ARagdollsBonesFallOnlyOnceItIsActivated) {
    const Handle<Object> doll = spawn(R"({"components": {"Animator": {"controller": "player"}, "Ragdoll": {}},
        "children": [{"name": "Head", "components": {"SphereCollider": {"radius": 0.2}, "RigidBody": {}}}]})");
    spawn(floor());
    const Object& head = *doll->find("Head");
    runFor(1);
    // The head has a rigid body and the floor is there, so without the ragdoll holding it back it
    // would have fallen by now. Once released it comes to rest at 0.2 m, the radius of its sphere.
    EXPECT_GT(head.position().y, 1);
    doll->get<Pellor::Components::Ragdoll>()->ActivateRagdoll();
    runFor(2);
    EXPECT_NEAR(head.position().y, 0.2f, 0.02f);
}

} // namespace
} // namespace toehold
