/*
 * Runs the player with the controllers' own input reading, from keys and mouse to movement and
 * camera, and checks the delayed restart of a level. The camera test replays one mouse movement at
 * several frame rates and compares the turns.
 */
#include "character/character_test.h"
#include "character/controller/tps_player_controller.h"

namespace toehold {
namespace {

using StockControllers = CharacterTest;

TEST_F(StockControllers, TheKeyboardControllerRunsJumpsAndLooksAround) {
    character = R"({"template": "player", "components": {
        "CSPlayerController": null, "TPSPlayerController": {"CameraTarget": "CameraTarget"}}})";
    play(floor());
    EXPECT_TRUE(input().mouseCaptured);
    input().press(Key::D);
    runFor(1);
    EXPECT_THAT(body->velocity, IsNear(Vec3(5.3f, 0, 0), 0.01f));
    input().press(Key::Space);
    EXPECT_TRUE(runUntil([&] { return player->position().y > 1; }, 1));

    const Handle<Object> target = player->get<Pellor::Controller::TPSPlayerController>()->CameraTarget;
    input().moveMouse({0, 0}, {40, 1000});
    step();
    // 40 px turn the camera by 20 degrees, half a degree a pixel. At that rate 1000 px would be
    // 500 degrees, so the 70 is a limit.
    EXPECT_THAT(toEuler(target->rotation()), IsNear(Vec3(70, 20, 0), 0.01f));
}

// 300 px in half a second, with a stall of 0.2 s on the way, through either controller's own reading of the mouse.
TEST_F(StockControllers, TheMouseTurnsTheCameraAsFarAtAnyFrameRate) {
    const std::string keyboard = R"({"template": "player", "components": {
        "CSPlayerController": null, "TPSPlayerController": {"CameraTarget": "CameraTarget"}}})";
    // The braces copy both strings, so turn() can overwrite character without changing what the
    // loop goes through.
    for (const std::string& controls : {character, keyboard}) {
        const auto turn = [&](int rate) {
            fps = rate;
            character = controls;
            play(floor());
            const Handle<Object> target = player->get<Pellor::Controller::PlayerController>()->CameraTarget;
            const float before = yawOf(target->rotation());
            // Normal frames make up 0.3 s and the stall adds 0.2 s after the first 0.1 s. At 30
            // frames a second that is 9 frames with the stall after the third; at 60 it is 18,
            // after the sixth.
            std::vector<float> frames(static_cast<std::size_t>(rate * 3 / 10), 1.0f / float(rate));
            frames.insert(frames.begin() + rate / 10, 0.2f);
            for (const float seconds : frames) {
                // The distance is in proportion to the frame's length, so a long frame brings more
                // pixels and the sum is 300 at any rate.
                input().moveMouse(Vec2(0), {600 * seconds, 0});
                world().step(seconds);
            }
            step(2);
            return angleDifference(before, yawOf(target->rotation()));
        };
        const float atSixty = turn(60);
        // Without this a camera that never turned would agree with itself at every rate and pass.
        EXPECT_GT(atSixty, 20) << controls;
        for (const int rate : {30, 90}) EXPECT_NEAR(turn(rate), atSixty, 0.5f) << controls << " at " << rate;
    }
}

TEST_F(StockControllers, ARestartComesOnceAfterItsDelayInGameTime) {
    addAsset("scenes/Level.json", R"({"objects": [{"name": "Level", "components": {"LevelController": {}}}]})");
    scenes().open("Level");
    const Handle<Object> level = world().find("Level");
    // The level holds the subscription and is itself part of the scene that is loaded again, so it
    // has to outlive the change for the load to be counted.
    level->surviveSceneChanges();
    int loads = 0;
    // Subscribed after the first open, so that one is not counted.
    scenes().changed.subscribe(level, [&] { ++loads; });

    level->send("RestartLevel");
    runFor(1);
    level->send("RestartLevel");
    world().clock().timeScale = 0;
    runFor(5);
    world().clock().timeScale = 1;
    // Game time since the first request is now 1 + 1.9 = 2.9 s, because the 5 s of pause do not
    // count. The next 3 s bring it to 5.9 s, by when exactly one load must have come for the two
    // requests.
    runFor(1.9f);
    EXPECT_EQ(loads, 0);
    runFor(3);
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace toehold
