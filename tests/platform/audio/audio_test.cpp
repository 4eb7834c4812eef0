#include "audio/audio_source.h"

#include "audio/mixer.h"
#include "core/content_error.h"
#include "core/files.h"
#include "scene/world.h"

#include <gmock/gmock.h>

namespace toehold {
namespace {

TEST(AudioClip, NamesTheFileAndTheFault) {
    const std::string sound = readFile(assetPath("sounds/click.wav"));
    const auto patched = [&](std::size_t offset, char byte) { return std::string(sound).replace(offset, 1, 1, byte); };
    const std::pair<std::string, const char*> cases[] = {
        {"", "byte 0: this is not a WAV file"},
        {patched(9, '?'), "byte 0: this is not a WAV file"},
        {patched(22, 6), "byte 12: only plain mono and stereo"},
        {sound.substr(0, 500), "byte 36: the file is cut short"},
        {sound.substr(0, 36), "byte 36: the file holds no samples"},
    };
    const TemporaryFolder folder;
    const AssetOverlay overlay(folder.path());
    for (const auto& [bytes, fault] : cases) {
        writeFile(folder.path() / "sounds/bad.wav", bytes);
        EXPECT_THAT([] { AudioClip::load("bad"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(std::string("bad.wav: ") + fault)));
    }
    EXPECT_THROW(AudioClip::load("missing"), ContentError);
}

TEST(AudioSource, PlaysForItsClipsLengthEvenWhilePausedAndFallsSilentWithItsObject) {
    World world;
    world.clock().timeScale = 0;
    const Handle<AudioSource> source = world.create("Speaker")->add<AudioSource>([](AudioSource& added) {
        added.clip = loadAsset<AudioClip>("ride_hum");
        added.pitch = 2;
        added.playOnEnable = true;
    });
    ASSERT_EQ(source->clip->length, 3);
    world.step(1.4f);
    EXPECT_TRUE(source->isPlaying());
    world.step(0.2f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->play();
    source->playOneShot(source->clip);
    source->object().setActive(false);
    source->play();
    world.step(0.1f);
    EXPECT_TRUE(world.system<Mixer>().playbacks().empty());
    source->object().setActive(true);
    world.step(10);
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
} // namespace toehold
