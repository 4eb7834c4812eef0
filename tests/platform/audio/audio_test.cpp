/*
 * Checks sound from the WAV file to the mixer. Test files go into a temporary folder laid over the
 * assets, sources play them in a World, and results are read from the source or from the Mixer's
 * playbacks. The tests hand out time through world.step(), so lengths and fades can be checked to
 * a fraction of a second.
 */
#include "audio/audio_source.h"

#include "audio/audio_listener.h"

#include "audio/mixer.h"
#include "core/content_error.h"
#include "core/files.h"
#include "scene/template.h"
#include "scene/world.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

namespace toehold {
namespace {

TEST(AudioClip, NamesTheFileAndTheFault) {
    const std::string sound = readFile(assetPath("sounds/click.wav"));
    // Works on a copy, so the good file stays whole for the next case.
    const auto patched = [&](std::size_t offset, char byte) { return std::string(sound).replace(offset, 1, 1, byte); };
    // The byte named in a fault is where the faulty chunk starts. Byte 9 lies in the WAVE mark of
    // the file header, and byte 22 is the channel count in the format chunk at 12. The samples'
    // chunk starts at 36, so cutting there leaves none, while cutting at 500 leaves it shorter
    // than it claims.
    const std::pair<std::string, const char*> cases[] = {
        {"", "byte 0: this is not a WAV file"},
        {patched(9, '?'), "byte 0: this is not a WAV file"},
        {patched(22, 6), "byte 12: only plain mono and stereo"},
        {sound.substr(0, 500), "byte 36: the file is cut short"},
        {sound.substr(0, 36), "byte 36: the file holds no samples"},
    };
    const TemporaryFolder folder;
    // Declared after the folder, so it is taken away before the folder is deleted.
    const AssetOverlay overlay(folder.path());
    for (const auto& [bytes, fault] : cases) {
        writeFile(folder.path() / "sounds/bad.wav", bytes);
        EXPECT_THAT([] { AudioClip::load("bad"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(std::string("bad.wav: ") + fault)));
    }
    EXPECT_THROW(AudioClip::load("missing"), ContentError);
}

TEST(AudioClip, EachPlayDrawsATakeAndSpreadsPitchAndVolume) {
    const TemporaryFolder folder;
    const AssetOverlay overlay(folder.path());
    for (int take = 1; take <= 3; ++take)
        writeFile(folder.path() / fmt::format("sounds/step_{}.wav", take), readFile(assetPath("sounds/click.wav")));
    writeFile(folder.path() / "sounds/step_5.wav", readFile(assetPath("sounds/click.wav"))); // past a gap: not a take
    const AudioClip steps = AudioClip::load("step");
    ASSERT_EQ(steps.takes.size(), 3);
    EXPECT_EQ(steps.takes[2].file.filename(), "step_3.wav");
    EXPECT_EQ(AudioClip::load("click").takes.size(), 1);

    World world;
    const Handle<AudioSource> source = world.create("Feet")->add<AudioSource>([](AudioSource& added) {
        added.clip = loadAsset<AudioClip>("step");
        added.volume = 0.5f;
        added.pitchSpread = 0.1f;
        added.volumeSpread = 0.2f;
    });
    std::set<int> takes;
    std::set<float> pitches, volumes;
    int last = -1;
    for (int play = 0; play < 40; ++play) {
        // Even rounds use a one-shot and odd rounds a normal play, so both must draw from the same
        // run of takes.
        play % 2 ? source->play() : source->playOneShot(source->clip);
        world.step(0.01f);
        const Playback& playing = *world.system<Mixer>().playbacks().back();
        // The exchange hands back the take before and stores this one. The first comparison is
        // with -1, which is no take.
        EXPECT_NE(playing.take, std::exchange(last, playing.take)) << "the same take twice running";
        EXPECT_THAT(playing.pitch, testing::AllOf(testing::Ge(0.9f), testing::Le(1.1f)));
        // The volume spread only lowers: 0.5 less up to a fifth is 0.4 to 0.5. The pitch spread
        // goes both ways round 1.
        EXPECT_THAT(playing.volume, testing::AllOf(testing::Ge(0.4f), testing::Le(0.5f)));
        takes.insert(playing.take);
        pitches.insert(playing.pitch);
        volumes.insert(playing.volume);
    }
    EXPECT_EQ(takes.size(), 3);
    EXPECT_GT(pitches.size(), 30);
    EXPECT_GT(volumes.size(), 30);
}

TEST(AudioSource, PlaysForItsClipsLengthEvenWhilePausedAndFallsSilentWithItsObject) {
    World world;
    world.clock().timeScale = 0;
    const Handle<AudioSource> source = world.create("Speaker")->add<AudioSource>([](AudioSource& added) {
        added.clip = loadAsset<AudioClip>("ride_hum");
        added.pitch = 2;
        added.playOnEnable = true;
    });
    ASSERT_EQ(source->clip->takes.at(0).length, 3);
    // At pitch 2 the clip of 3 s lasts 1.5 s, so it still plays at 1.4 s and has ended at 1.6 s.
    // The stopped clock must not hold it up.
    world.step(1.4f);
    EXPECT_TRUE(source->isPlaying());
    world.step(0.2f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    source->playOneShot(source->clip);
    source->object().setActive(false);
    // A play asked of an inactive object must not start, nor be made up for later. What sounds
    // after the object is active again comes from playOnEnable.
    source->play();
    world.step(0.1f);
    EXPECT_TRUE(world.system<Mixer>().playbacks().empty());
    source->object().setActive(true);
    world.step(10);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AmbientVolume, FollowsTheListenersHeightOrDistanceAndGlidesThere) {
    World world;
    const Handle<Object> ears = &world.create("Ears")->add<AudioListener>()->object();
    world.spawn(Template::parse(R"({"children": [
        {"name": "Surf", "components": {"AudioSource": {"volume": 0}, "VolumeByHeight": {"volume": [[0, 1], [100, 0]]}}},
        {"name": "Party", "position": [0, 30, 200],
         "components": {"AudioSource": {"volume": 0}, "VolumeByDistance": {"volume": [[20, 1], [120, 0]], "fadeTime": 2}}}
    ]})"));
    const auto volumeOf = [&](const char* name) { return world.find(name)->get<AudioSource>()->volume; };
    world.step(0.5f);
    EXPECT_FLOAT_EQ(volumeOf("Surf"), 1.f / 3) << "it fades in, in 1.5 s";
    for (int frame = 0; frame < 200; ++frame) world.step(0.02f);
    EXPECT_FLOAT_EQ(volumeOf("Surf"), 1);
    EXPECT_FLOAT_EQ(volumeOf("Party"), 0);

    ears->setPosition({0, 100, 200});
    world.step(1);
    // At a height of 100 the curve asks for 0. The volume falls evenly over 1.5 s, so after 1 s a
    // third is left.
    EXPECT_FLOAT_EQ(volumeOf("Surf"), 1 - 1.f / 1.5f);
    // The listener is now 70 m away, where the curve from 20 to 120 m gives 0.5. With a fade time
    // of 2 s, 1 s is just enough to get there from 0.
    EXPECT_FLOAT_EQ(volumeOf("Party"), 0.5f);
    world.step(2);
    EXPECT_FLOAT_EQ(volumeOf("Surf"), 0);
    EXPECT_FLOAT_EQ(volumeOf("Party"), 0.5f) << "70 m off, half way along its curve";
}

} // namespace
} // namespace toehold
