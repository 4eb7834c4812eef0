/*
 * Follows the character that turns into a monster and back on a timer, from the first change to
 * its removal in mid-change. The fixture stores the character's number, opens a course and adds a
 * lens object whose distance shows which form the camera is set for. Tests wait for the Change
 * effect, give it a second to finish, and then compare the visible body, the animator controller
 * and the lens.
 */
#include "animation/animator.h"
#include "audio/mixer.h"
#include "data/data.h"
#include "frontend/home_camera_script.h"
#include "input/input.h"
#include "level/course_test.h"
#include "level/grumbo_monster_script.h"

#include <set>

namespace toehold {
namespace {

class Monster : public CourseTest {
protected:
    static constexpr int grumbo = 8;

    void SetUp() override {
        // Stored before the course opens, so that the course starts with this character.
        PDATA::Character = grumbo;
        openCourse("Classic",
                   R"({"name": "Lens", "components": {"HomeCameraScript": {"CamLongDistancePos": [0, 0, -5]}}})");
    }
    bool movesAsMonster() const {
        return player->get<Animator>()->controller() == DATA::Instance()->_monsteranimController;
    }
    // The lens moves back along z: 5 while the monster is out, 0 otherwise.
    static float lensDistance() { return -world().find("Lens")->position().z; }
    [[nodiscard]] bool runUntilChanging(float seconds) const {
        return runUntil([] { return isShown("Change"); }, seconds);
    }
};

TEST_F(Monster, ComesAndGoesOnItsTimetable) {
    // The first change is due between 1 and 4 seconds and the next 15 to 18 seconds after it; the
    // extra 0.1 allows for whole frames.
    ASSERT_TRUE(runUntilChanging(4.1f));
    const float first = now();
    EXPECT_GE(first, 1);
    EXPECT_FALSE(isShown("Player/Body") || isShown("Player/Monster"));
    runFor(1);
    EXPECT_TRUE(isShown("Player/Monster") && movesAsMonster());
    EXPECT_FLOAT_EQ(lensDistance(), 5);

    ASSERT_TRUE(runUntilChanging(18.1f));
    EXPECT_GE(now() - first, 15);
    runFor(1);
    EXPECT_TRUE(isShown("Player/Body"));
    EXPECT_FALSE(isShown("Player/Monster") || movesAsMonster());
    EXPECT_FLOAT_EQ(lensDistance(), 0);
}

TEST_F(Monster, LopesWithFootsteps) {
    ASSERT_TRUE(runUntilChanging(4.1f));
    runFor(1);
    ASSERT_TRUE(movesAsMonster());
    input().setLeftStick({0, 1});
    std::set<std::shared_ptr<Playback>> steps; // held, so that no new one can take a finished one's place
    for (int frame = 0; frame < 120; ++frame) {
        step();
        for (const auto& playback : world().system<Mixer>().playbacks())
            if (playback->clip->name == "footstep") steps.insert(playback);
    }
    EXPECT_GT(player->position().z, 8);
    EXPECT_GE(steps.size(), 5);
}

TEST_F(Monster, LeavesNothingBehindWhenTheCharacterIsReplacedJustAsAChangeIsDue) {
    ASSERT_TRUE(runUntilChanging(4.1f));
    runFor(1);
    rules->LoadThisCharacter(0);
    step();
    // Jumps past the latest time at which the monster would change back, so a timer that outlived
    // its character would go off in the next second.
    world().clock().time += 20;
    runFor(1);
    EXPECT_FALSE(world().find<GrumboMonsterScript>() || world().find("Monster") || world().find("Change"));
    EXPECT_FALSE(movesAsMonster());
    EXPECT_FLOAT_EQ(lensDistance(), 0);
}

TEST_F(Monster, AChangeThatEndsInTheFrameOfAReplacementLeavesTheNextCharacterAlone) {
    ASSERT_TRUE(runUntilChanging(4.1f));
    const Handle<Object> effect = world().find("Change");
    rules->LoadThisCharacter(0);
    // No step lies between the replacement and this message, so the effect ends in the very frame
    // in which its character is replaced.
    effect->send("OnTriggerON");
    runFor(1);
    EXPECT_FALSE(movesAsMonster());
}

} // namespace
} // namespace toehold
