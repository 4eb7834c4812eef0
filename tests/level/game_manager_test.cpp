#include "audio/audio_listener.h"
#include "character/controller/fixed_touch_field.h"
#include "graphics/virtual_camera.h"
#include "level/check_point_manager.h"
#include "level/course_test.h"

namespace toehold {
namespace {

using ::testing::EndsWith;

using Hub = CourseTest;

TEST_F(Hub, AppliesTheStoredSettings) {
    PDATA::Audio = 0.25f;
    PDATA::Sensitivity = 0.4f;
    PDATA::DrawDistance = 300;
    for (const auto& [setting, rate] : {std::pair{0.0f, 30}, {1.0f, 60}, {2.0f, 90}, {0.5f, 90}}) {
        PDATA::Fps = setting;
        world().clock().timeScale = 0;
        openCourse("Classic");
        EXPECT_EQ(world().clock().frameRateLimit, rate);
        EXPECT_EQ(world().clock().timeScale, 1);
    }
    EXPECT_EQ(AudioListener::volume, 0.25f);
    EXPECT_EQ(hub->touchfield->Sensitivity, 0.4f);
    EXPECT_EQ(hub->cam->farClip, 300);
    EXPECT_EQ(hub->cam2->farClip, 300);
}

TEST_F(Hub, KeepsTheBestTimeInWholeSeconds) {
    int trophies = 0;
    for (const auto& [time, shown, best] :
         {std::tuple{125.9f, "02 : 05", 125}, {3600.2f, "60 : 00", 125}, {100.2f, "01 : 40", 100}}) {
        openCourse("Classic");
        hub->timer = time;
        step();
        hub->EndTrigger();
        EXPECT_EQ(PDATA::speedrun(), best);
        EXPECT_EQ(PDATA::Troffy(), ++trophies);
        EXPECT_THAT(text("TimeShown"), EndsWith(fmt::format("<color=green><size=55>{} minutes", shown)));
    }
}

TEST_F(Hub, ARunEndsOnceHoweverOftenTheEndButtonIsPressed) {
    openCourse("Classic", R"({"template": "kit/goal", "position": [0, 1, 2]})");
    runFor(0.2f);
    EXPECT_TRUE(isShown("EndButton"));
    hub->gameplay.endButton->onClick();
    runFor(1);
    hub->gameplay.endButton->onClick();
    runFor(4);
    EXPECT_EQ(PDATA::Troffy(), 1);
    EXPECT_EQ(hub->currentPanel, GameManager::Panel::Win);
}

class Checkpoints : public CourseTest {
protected:
    Checkpoints() {
        openCourse("Baby", R"({"name": "A", "position": [10, 4, 0]}, {"name": "B", "position": [20, 4, 0]},
                              {"template": "kit/goal", "position": [0, 1, 20]},
                              {"template": "kit/checkpoint_chain",
                               "with": {"checkpoints": [{"point": "A", "time": 30}, {"point": "B", "time": 20}]},
                               "components": {"CheckPointManager": {"SnapPointsToGround": true}}})");
        chain = CheckPointManager::ins;
        hub->ChangePanel(GameManager::Panel::Gameplay);
    }

    void visit(const Vec3& place) {
        player->setPosition(place);
        runFor(0.2f);
    }

    Handle<CheckPointManager> chain;
};

TEST_F(Checkpoints, EachHasItsOwnCountdownAndTwoEntriesInARowCountOnce) {
    EXPECT_THAT(world().find("A")->position(), IsNear(Vec3(10, 1, 0), 1e-3f));
    runFor(15);
    EXPECT_EQ(text("Gameplay/Time").substr(0, 6), "00 : 1");
    EXPECT_NEAR(hub->gameplay.timeText->color.b, (chain->Startcolor.b + chain->Endcolor.b) / 2, 0.01);

    visit({10, 3, 0});
    EXPECT_EQ(text("Gameplay/Time"), "00 : 19");
    visit({20, 1, 0});
    EXPECT_EQ(text("Gameplay/Best"), "1/2");

    visit({0, 1, 0});
    runFor(2);
    visit({20, 1, 0});
    EXPECT_EQ(text("Gameplay/Best"), "2/2");
    runFor(30);
    EXPECT_FALSE(isShown("Gameplay/Time") || isShown("Lose"));
}

TEST_F(Checkpoints, TheWaterLeadsToTheStartAndThenToTheLastOneReached) {
    player->setPosition({70, -5, 0});
    step();
    EXPECT_THAT(player->position(), IsNear(Vec3(0, 8, 0), 0.1f));
    visit({10, 3, 0});
    player->setPosition({70, -5, 0});
    step();
    EXPECT_THAT(player->position(), IsNear(Vec3(10, 1, 0), 0.1f));
}

TEST_F(Checkpoints, TheCountdownCannotRunOutOnTheEnding) {
    runFor(29);
    visit({0, 1, 18});
    hub->gameplay.endButton->onClick();
    runFor(4);
    EXPECT_TRUE(isShown("Win"));
    EXPECT_FALSE(isShown("Lose"));
}

} // namespace
} // namespace toehold
