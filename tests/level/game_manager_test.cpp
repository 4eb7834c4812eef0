/*
 * Plays whole courses through the real level scene and checks what the player would see and what
 * is stored. A test opens a course by name, adds extra objects as JSON, advances simulated frames
 * with step, runFor or runUntil, and then reads PDATA, the clock and the labels. The Hub tests
 * reach the level through hub, rules and player, which have to be read after openCourse has built
 * them. The Checkpoints fixture adds a chain of two timed points and a goal, and moves the player
 * by setting its position instead of walking it there.
 */
#include "animation/animator.h"
#include "audio/audio_listener.h"
#include "audio/mixer.h"
#include "character/controller/fixed_touch_field.h"
#include "graphics/virtual_camera.h"
#include "input/input.h"
#include "level/check_point_manager.h"
#include "level/course_test.h"
#include "physics/rigid_body.h"

namespace toehold {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

using Hub = CourseTest;

TEST_F(Hub, AppliesTheStoredSettings) {
    PDATA::Audio = 0.25f;
    PDATA::Sensitivity = 0.4f;
    PDATA::DrawDistance = 300;
    // The last pair, 0.5, matches none of the three whole settings and still expects 90, the same
    // rate as setting 2.
    for (const auto& [setting, rate] : {std::pair{0.0f, 30}, {1.0f, 60}, {2.0f, 90}, {0.5f, 90}}) {
        PDATA::Fps = setting;
        // Stopped on purpose before each opening, so that the 1 expected below can come only from
        // the opening itself.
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
    // 125.9 is kept as 125 whole seconds and shown as 2 minutes 5. 3600.2 is slower, so the best
    // stays 125, and it is shown as 60 minutes without turning into hours. 100.2 beats 125 and
    // becomes 100. The trophy count rises on each run, whether or not it is a best.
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
    // Pressed again a second into the ending; a second count would leave two trophies.
    hub->gameplay.endButton->onClick();
    runFor(4);
    EXPECT_EQ(PDATA::Troffy(), 1);
    EXPECT_EQ(hub->currentPanel, GameManager::Panel::Win);
}

TEST_F(Hub, AtTheEndGateThePlayerStandsStillWhateverItsInput) {
    openCourse("Classic", R"({"template": "kit/goal", "position": [0, 1, 2]})");
    runFor(0.2f);
    hub->gameplay.endButton->onClick();
    input().setLeftStick({1, 1}); // held as the gate closes
    // The rules component switches itself off once the player has been put in place, so this is
    // the moment from which the position must hold.
    ASSERT_TRUE(runUntil([&] { return !rules->enabled(); }, 5));
    const Vec3 stand = world().find("Goal/Stand")->position();
    EXPECT_THAT(player->position(), IsNear(stand, 1e-4f));
    EXPECT_FALSE(rules->disablewhenend[0]->activeSelf()) << "the player's camera";
    EXPECT_TRUE(player->get<RigidBody>()->isKinematic());
    // Two seconds with the stick still held and a jump every tenth frame. The check is made in
    // each frame, so even a slip that is corrected later fails.
    for (int frame = 0; frame < 2 * fps; ++frame) {
        player->send("OnJump", frame % 10 == 0);
        step();
        ASSERT_THAT(player->position(), IsNear(stand, 1e-4f)) << frame;
        ASSERT_EQ(player->get<Animator>()->getFloat("Speed"), 0) << frame;
    }
}

TEST_F(Hub, ABabyRunCountsDownWithATickEachSecondWhileTheCourseStaysFrozen) {
    openCourse("Baby");
    const Vec3 start = player->position();
    input().setLeftStick({0, 1});
    runFor(0.5f);
    hub->howtoplaypanel.okaybtn->onClick();
    // Real time is used because the time scale is 0 during the count, so game time cannot measure
    // it.
    const double clicked = world().clock().realTime;
    std::vector<std::string> shown;
    std::vector<double> ticks; // seconds after the click
    // Holding the playbacks keeps a finished one's address from being reused, so each sound is
    // counted once.
    std::set<std::shared_ptr<Playback>> heard;
    while (hub->currentPanel != GameManager::Panel::Gameplay && world().clock().realTime - clicked < 5) {
        EXPECT_EQ(world().clock().timeScale, 0);
        EXPECT_EQ(player->position(), start);
        step();
        const std::string& count = hub->howtoplaypanel.countdownText->text;
        if (shown.empty() || shown.back() != count) shown.push_back(count);
        for (const auto& sound : world().system<Mixer>().playbacks())
            if (sound->clip == hub->howtoplaypanel.ticksound && heard.insert(sound).second)
                ticks.push_back(world().clock().realTime - clicked);
    }
    EXPECT_THAT(shown, ElementsAre("3", "2", "1", "0"));
    // Four numbers but three ticks: the opening 3 is silent, and the changes to 2, 1 and 0 come at
    // about 0.5, 1.5 and 2.5 seconds.
    ASSERT_EQ(ticks.size(), 3u);
    // The count is rounded to the nearest whole second, so each number changes half-way through a second.
    for (int tick = 0; tick < 3; ++tick) EXPECT_NEAR(ticks[tick], tick + 0.5, 1.5 / fps);
    EXPECT_EQ(world().clock().timeScale, 1);
    runFor(0.5f);
    EXPECT_GT(distance(player->position(), start), 0.5f) << "the course goes on once the count is over";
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
        // Skips the how-to-play panel, under which a Baby course stays frozen, so the first
        // countdown of 30 seconds can run.
        hub->ChangePanel(GameManager::Panel::Gameplay);
    }

    // Puts the player at the place and leaves time for the trigger there to notice it.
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
    // Reaching A starts B's own 20 seconds; 0.2 of them have gone, and 19.8 is shown as 19.
    EXPECT_EQ(text("Gameplay/Time"), "00 : 19");
    visit({20, 1, 0});
    EXPECT_EQ(text("Gameplay/Best"), "1/2");

    visit({0, 1, 0});
    // B was entered right after A and did not count. After two seconds elsewhere, the same entry
    // does.
    runFor(2);
    visit({20, 1, 0});
    EXPECT_EQ(text("Gameplay/Best"), "2/2");
    // Longer than B's 20 seconds: once the last point is reached, no countdown is left to lose by.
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
    // A was placed at height 4 but snapped to the ground, so the player comes back at height 1.
    EXPECT_THAT(player->position(), IsNear(Vec3(10, 1, 0), 0.1f));
}

TEST_F(Checkpoints, TheCountdownCannotRunOutOnTheEnding) {
    // One of A's 30 seconds is left, and the ending takes longer than that, so a countdown that
    // kept running would show the losing panel.
    runFor(29);
    visit({0, 1, 18});
    hub->gameplay.endButton->onClick();
    runFor(4);
    EXPECT_TRUE(isShown("Win"));
    EXPECT_FALSE(isShown("Lose"));
}

} // namespace
} // namespace toehold
