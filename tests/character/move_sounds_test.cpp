/*
 * Puts the player through animation states and real moves and checks by clip name what the mixer
 * is playing meanwhile. The mixer is asked again and again while the world runs, because a sound
 * shows up there only for as long as it plays. One test drives the animator directly; the others
 * reach the sounds through play or through a template's own behaviour.
 */
#include "animation/animator.h"
#include "audio/mixer.h"
#include "character/character_test.h"

#include <set>

namespace toehold {
namespace {

class PlayerSounds : public CharacterTest {
protected:
    // Both helpers are static, so that lambdas without a capture can call them.
    static const auto& sounding() { return world().system<Mixer>().playbacks(); }
    static bool hears(const std::string& name) {
        return std::ranges::any_of(sounding(), [&](const auto& playback) { return playback->clip->name == name; });
    }
};

TEST_F(PlayerSounds, EveryMoveOfThePlayerIsHeard) {
    // The rules give these their sounds; see the next test.
    const std::set<std::string> airborne{"Air.Jump", "Air.fart", "Air.Falling", "Air.Hard Land"};
    play(floor());
    player->get<Pellor::AbilityScheduler>()->setEnabled(false);
    const auto animator = player->get<Animator>();
    // The states come from the controller itself, so a state added there is tested without a
    // change here.
    for (const auto& state : animator->controller()->states) {
        if (airborne.contains(state.name)) continue;
        // A sound left over from the state before would pass for this one's, so each state starts
        // from silence.
        animator->play("Air.Falling");
        ASSERT_TRUE(runUntil([] { return sounding().empty(); }));
        for (const char* parameter : {"Horizontal", "Vertical", "Motion Speed"}) animator->setFloat(parameter, 1);
        animator->setFloat("Speed", 2);
        animator->play(state.name);
        EXPECT_TRUE(runUntil([] { return !sounding().empty(); }, 1.5f)) << state.name << " is silent";
    }
}

TEST_F(PlayerSounds, ALadderIsClimbedWithFootstepsBothWays) {
    play(floor() + R"(, {"template": "kit/moves/ladder", "position": [0, 0, 2], "with": {"height": 6, "top": false}})");
    hold({0, 1});
    ASSERT_TRUE(runUntil([&] { return player->position().z >= 0.5f; }));
    press("OnJump");
    ASSERT_TRUE(runUntilIn("ClimbLadderAbility"));
    // Up comes before down at either speed: a player who climbed down first could reach the bottom
    // and step off.
    for (const float way : {1.f, -1.f, 0.5f, -0.5f}) {
        hold({0, way});
        std::set<std::shared_ptr<Playback>> steps; // held, so that no new one can take a finished one's place
        for (int frame = 0; frame < 60; ++frame) {
            step();
            for (const auto& playback : sounding())
                if (playback->clip->name == "footstep") steps.insert(playback);
        }
        // A footstep that is heard over many frames is one playback and counts once.
        EXPECT_GE(steps.size(), 2) << "climbing at " << way;
        ASSERT_EQ(ability(), "ClimbLadderAbility");
    }
}

TEST_F(PlayerSounds, AJumpIsVoicedAndOnlyALongFallRushes) {
    play(floor(), {0, 30, 0});
    EXPECT_TRUE(runUntil([] { return hears("air_rush"); }));
    EXPECT_TRUE(runUntil([] { return hears("hard_landing"); }));
    ASSERT_TRUE(runUntilIn("Locomotion"));

    press("OnJump");
    EXPECT_TRUE(runUntil([] { return hears("voice_jump"); }));
    // Whichever of the two comes first ends the wait, so a rush before the landing is caught by
    // the next line.
    EXPECT_TRUE(runUntil([] { return hears("landing") || hears("air_rush"); }));
    EXPECT_FALSE(hears("air_rush"));
}

TEST_F(PlayerSounds, ACharacterOnShowGreetsAndCheersAloud) {
    for (const char* shown : {"home/stage", "films/actor"}) {
        open(fmt::format(R"({{"template": "{}"}})", shown));
        const Handle<Animator> animator = world().find<Animator>();
        for (const auto& [state, voice] : {std::pair{"Wave", "voice_hello"}, {"Cheer", "voice_hooray"}}) {
            animator->play(state);
            EXPECT_TRUE(runUntil([&] { return hears(voice); }, 0.5f)) << shown << " " << state;
        }
    }
    // Nothing plays a state here: the podium has to start the cheer by itself.
    open(R"({"template": "race/podium"})");
    EXPECT_TRUE(runUntil([] { return hears("voice_hooray"); }, 0.5f));
}

} // namespace
} // namespace toehold
