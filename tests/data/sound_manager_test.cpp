/*
 * Plays effects and music through a sound service spawned into a bare world, then reads the
 * mixer's list of playbacks to see what would be heard. Effects are checked for their random
 * spread, for overlap and for the report on an unknown id, music for its place in the track. A
 * playback leaves the list only as the world steps, so plays made without a step in between can be
 * counted together.
 */
#include "data/sound_manager.h"

#include "audio/mixer.h"
#include "core/document.h"
#include "core/log.h"
#include "scene/scenes.h"

#include <gtest/gtest.h>

namespace toehold {
namespace {

class SoundService : public testing::Test {
protected:
    const Playback& last() { return *world.system<Mixer>().playbacks().back(); }
    std::size_t sounding() { return world.system<Mixer>().playbacks().size(); }

    World world;
    // Spawned into the world above, which therefore has to be declared first: members are
    // initialised in the order of their declaration.
    Handle<SoundManager> sounds = world.spawn(Template::named("services/sound"))->get<SoundManager>();
};

TEST_F(SoundService, EffectsVaryWithinTheirSpreadAndOverlap) {
    // The clip stays, while the volume becomes 0.5 give or take 0.1 and the pitch 2 give or take
    // 0.25.
    sounds->data[0] = {sounds->data[0].clip, 0.5f, 2, 0.1f, 0.25f};
    std::vector<float> volumes, pitches;
    for (int i = 0; i < 100; ++i) sounds->PlayThisClip(0);
    world.step(0.001f);
    for (const auto& playback : world.system<Mixer>().playbacks()) {
        volumes.push_back(playback->volume);
        pitches.push_back(playback->pitch);
    }
    ASSERT_EQ(volumes.size(), 100u);
    // Volumes run from 0.4 to 0.6, and the lowest of 100 must fall between 0.40 and 0.42. That is
    // a tenth of the range, which even draws would all miss about three times in 100,000 runs.
    EXPECT_NEAR(std::ranges::min(volumes), 0.41f, 0.01f);
    EXPECT_NEAR(std::ranges::max(volumes), 0.59f, 0.01f);
    EXPECT_NEAR(std::ranges::min(pitches), 1.775f, 0.025f);
    EXPECT_NEAR(std::ranges::max(pitches), 2.225f, 0.025f);

    // A clip played directly keeps the pitch that the last effect drew, while an effect played at
    // a position has pitch 1.
    sounds->PlayThisClip(loadAsset<AudioClip>("countdown_tick"));
    EXPECT_EQ(last().pitch, pitches.back());
    sounds->PlayThisClip(0, {1, 2, 3});
    EXPECT_TRUE(last().spatial);
    EXPECT_EQ(last().position, Vec3(1, 2, 3));
    EXPECT_EQ(last().pitch, 1);
}

TEST_F(SoundService, HasEveryEffectOfTheGameAndReportsAnyOther) {
    for (int id = 0; id <= SoundManager::CharacterChosen; ++id) sounds->PlayThisClip(id);
    EXPECT_EQ(sounding(), 15u);

    // Recording starts after the valid plays, so the three reports counted belong to the three
    // calls below.
    const log::Recorder log;
    sounds->PlayThisClip(-1);
    sounds->PlayThisClip(99, Vec3(0));
    sounds->PlayThisBgm(-2);
    EXPECT_EQ(sounding(), 15u);
    EXPECT_EQ(log.count("there is no"), 3);
}

TEST_F(SoundService, EveryEffectsSpreadLiesWithinWhatTheSpeakersPlay) {
    // The output clamps a volume to 0 to 1, so a spread past either end would leave many plays alike.
    for (const SoundManager::SoundDATA& effect : sounds->data) {
        SCOPED_TRACE(effect.clip->name);
        EXPECT_GE(effect.volume - effect.randomvolume, 0);
        EXPECT_LE(effect.volume + effect.randomvolume, 1);
    }
}

TEST_F(SoundService, TheFirstServicePlaysOnThroughSceneChanges) {
    // The music starts 9.3 seconds in, so after a step of 0.1 it stands at 9.4 if the scene change
    // neither stopped nor restarted it.
    sounds->PlayThisBgm(SoundManager::MenuMusic, 9.3f);
    scenes().open(Document::parse(R"({"objects": [{"template": "services/sound"}]})", "Next"), "Next");
    world.step(0.1f);
    EXPECT_EQ(SoundManager::instance, sounds);
    EXPECT_EQ(world.findAll<SoundManager>().size(), 1u);
    EXPECT_NEAR(sounds->Bgmsource->time(), 9.4f, 1e-3);

    // Asking again for the music that is already playing starts it from the beginning.
    sounds->PlayThisBgm(SoundManager::MenuMusic);
    EXPECT_EQ(sounds->Bgmsource->time(), 0);
    world.step(100);
    EXPECT_EQ(sounding(), 1u);
    sounds->PlayThisBgm(SoundManager::NoMusic);
    EXPECT_FALSE(sounds->Bgmsource->isPlaying());
}

} // namespace
} // namespace toehold
