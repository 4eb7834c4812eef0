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
    EXPECT_THAT(toEuler(target->rotation()), IsNear(Vec3(70, 20, 0), 0.01f));
}

TEST_F(StockControllers, ARestartComesOnceAfterItsDelayInGameTime) {
    addAsset("scenes/Level.json", R"({"objects": [{"name": "Level", "components": {"LevelController": {}}}]})");
    scenes().open("Level");
    const Handle<Object> level = world().find("Level");
    level->surviveSceneChanges();
    int loads = 0;
    scenes().changed.subscribe(level, [&] { ++loads; });

    level->send("RestartLevel");
    runFor(1);
    level->send("RestartLevel");
    world().clock().timeScale = 0;
    runFor(5);
    world().clock().timeScale = 1;
    runFor(1.9f);
    EXPECT_EQ(loads, 0);
    runFor(3);
    EXPECT_EQ(loads, 1);
}

} // namespace
} // namespace toehold
