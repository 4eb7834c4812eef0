/*
 * Plays clips through a loopback output that hands its samples back, so loudness, panning, looping
 * and clicks can be measured as numbers. The fixture steps the world, updates the output and
 * records the result one frame at a time, and the tests compare what one stretch of listening
 * measured with another. The last test opens a default output in a process of its own instead.
 */
#include "device/sound_output.h"

#include "audio/audio_listener.h"
#include "audio/audio_source.h"
#include "audio/mixer.h"
#include "scene/world.h"

#include <gtest/gtest.h>

namespace toehold {
namespace {

struct Heard {
    Vec2 level{0}; ///< root mean square, left and right
    float peak = 0;
    float steepest = 0; ///< the largest step from one sample to the next
};

class Loopback : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(output.isOpen()); }
    // The volume is static and outlives the fixture, so the 0.5 one test sets would otherwise
    // carry over into the next.
    void TearDown() override { AudioListener::volume = 1; }

    Heard listen(float seconds) {
        constexpr int rate = 60;
        Heard heard;
        for (int frame = 0; frame < int(seconds * rate); ++frame) {
            world.step(1.f / rate);
            output.update();
            const std::vector<float> samples = output.record(SoundOutput::loopbackRate / rate);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // Samples of the two ears alternate, so an even index is left and an odd one
                // right.
                heard.level[i % 2] += samples[i] * samples[i];
                heard.peak = std::max(heard.peak, std::abs(samples[i]));
                // The last sample of each ear is kept between calls, so a jump at the seam of two
                // frames or two listen() calls counts too.
                heard.steepest =
                    std::max(heard.steepest, std::abs(samples[i] - std::exchange(last_[i % 2], samples[i])));
            }
        }
        heard.level = sqrt(heard.level / (seconds * SoundOutput::loopbackRate));
        return heard;
    }

    World world;
    SoundOutput output{SoundOutput::Destination::Loopback};
    Handle<Object> ears = &world.create("Ears")->add<AudioListener>()->object();
    Handle<AudioSource> source = world.create("Speaker")->add<AudioSource>();
    Asset<AudioClip> growl = loadAsset<AudioClip>("bear_growl");

private:
    Vec2 last_{0};
};

TEST_F(Loopback, TheVolumesMultiply) {
    source->playOneShot(growl);
    const Heard full = listen(1.5f);
    EXPECT_GT(full.level.x, 0.01f);
    EXPECT_NEAR(full.level.y / full.level.x, 1, 0.01f);

    AudioListener::volume = 0.5f;
    source->volume = 0.5f;
    source->playOneShot(growl, 0.5f);
    // Listener, source and shot are each at a half: 0.5 * 0.5 * 0.5 = 0.125 of the full level.
    EXPECT_NEAR(listen(1.5f).level.x / full.level.x, 0.125f, 0.005f);
    EXPECT_LT(listen(0.5f).peak, 1e-4f);
}

TEST_F(Loopback, APlacedSoundComesFromItsSideAndFadesWithDistance) {
    // The listener faces along x, which puts negative z on its right and positive z on its left.
    ears->setPose({100, 0, 0}, fromYaw(90));
    const auto from = [&](float z) {
        playClipAt(growl, {100, 0, z});
        return listen(1.5f).level;
    };
    const Vec2 right = from(-5), left = from(5);
    EXPECT_GT(right.y, 2 * right.x);
    EXPECT_GT(left.x, 2 * left.y);
    // Both sounds lie on the left, so the panning cancels out and only the fall with distance is
    // left, about 0.091.
    EXPECT_NEAR(from(33).x / left.x, 6.f / 33 / 2, 0.005f);
    EXPECT_LT(length(from(61)), 1e-5f);
}

TEST_F(Loopback, MusicStartsPartWayAndLoops) {
    source->clip = loadAsset<AudioClip>("menu_tune");
    source->play(source->clip->takes.at(0).length - 0.5f);
    EXPECT_GT(listen(0.6f).peak, 0.05f);
    EXPECT_LT(listen(0.5f).peak, 1e-3f);

    source->loop = true;
    source->play(source->clip->takes.at(0).length - 0.5f);
    // Runs past the end of the clip, so whatever the next stretch hears must come from the loop.
    listen(0.6f);
    EXPECT_GT(listen(0.5f).peak, 0.05f);
}

TEST_F(Loopback, StoppingDoesNotClickAndAPileUpDoesNotClip) {
    source->clip = growl;
    source->play();
    const Heard playing = listen(0.4f);
    source->object().destroy();
    // A sound cut off dead would leave a step larger than those within the growl itself.
    EXPECT_LE(listen(0.2f).steepest, playing.steepest);
    EXPECT_LT(listen(0.2f).peak, 1e-4f);

    for (int i = 0; i < 12; ++i) playClip(growl);
    const float peak = listen(1).peak;
    EXPECT_GT(peak, 0.7f);
    EXPECT_LE(peak, 1.001f);
}

TEST(SoundOutputDeathTest, WithNoSoundCardTheGameSaysSoAndPlaysOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, as OpenAL reads its settings only once
    const auto playSilently = [] {
        setenv("ALSOFT_DRIVERS", "wave", 1); // writes to a file, and has been given none
        World world;
        SoundOutput output;
        playClip(loadAsset<AudioClip>("click"));
        world.step(0.01f);
        output.update();
        // The exit code is isOpen(), so the 0 expected below means that no output was opened and
        // yet the calls before it returned.
        std::exit(output.isOpen());
    };
    EXPECT_EXIT(playSilently(), testing::ExitedWithCode(0), "no sound card");
}

} // namespace
} // namespace toehold
