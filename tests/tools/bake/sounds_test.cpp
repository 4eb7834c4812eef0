#include "audio/audio_clip.h"
#include "core/document.h"
#include "core/files.h"
#include "sounds/loudness.h"
#include "sounds/score.h"
#include "sounds/sound.h"
#include "sounds/sound_baker.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sndfile.hh>

#include <complex>
#include <numeric>
#include <set>

namespace toehold::bake {
namespace {

Samples synthesise(const std::string& json, int take = 1) {
    return mixDown(readAs<Sound>(Document::parse(json, "test").root()), {}, take)[0];
}

Samples sine(float hertz, float amplitude, float seconds, double rate = sampleRate) {
    Samples samples(std::size_t(seconds * rate + 0.5));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(2 * pi * hertz * double(i) / rate));
    return samples;
}

Samples operator+(Samples first, const Samples& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

float strengthAt(const Samples& samples, float hertz) {
    std::complex<double> sum;
    for (std::size_t i = 0; i < samples.size(); ++i)
        sum += double(samples[i]) * std::polar(1.0, 2.0 * pi * hertz * double(i) / sampleRate);
    return float(std::abs(sum));
}

/// A sound file as it was baked.
struct Recording {
    std::array<Samples, 2> channels; ///< the left and the right, which may be the same
    double rate = 0;                 ///< samples a second

    /// One channel for a mono file.
    std::vector<Samples> baked() const {
        if (channels[0] == channels[1]) return {channels[0]};
        return {channels.begin(), channels.end()};
    }
};

Recording readRecording(const std::filesystem::path& path) {
    SndfileHandle file(path.string());
    Recording recording{{}, double(file.samplerate())};
    Samples interleaved(std::size_t(file.frames() * file.channels()));
    file.readf(interleaved.data(), file.frames());
    for (std::size_t i = 0; i < interleaved.size(); i += file.channels()) {
        recording.channels[0].push_back(interleaved[i]);
        recording.channels[1].push_back(interleaved[i + file.channels() - 1]);
    }
    return recording;
}

/// From the sample before `i` to `i`, across the seam where need be.
float stepAt(const Samples& loop, std::size_t i) {
    return std::abs(loop[i % loop.size()] - loop[(i - 1) % loop.size()]);
}

/// How sharply the wave bends at a sample, across the seam where need be. A click is a bend out of all proportion.
float bendAt(const Samples& loop, std::size_t i) {
    const auto at = [&](std::size_t index) { return loop[index % loop.size()]; };
    return std::abs(at(i - 1) - 2 * at(i) + at(i + 1));
}

TEST(Synthesis, EveryPitchedWaveIsInTune) {
    for (const std::string wave : {"sine", "triangle", "saw", "square", "string"}) {
        const Samples note = synthesise(R"({"layers": [{"wave": ")" + wave + R"(", "notes": ["F#4"], "length": 1}]})");
        // Five cents to either side.
        EXPECT_GT(strengthAt(note, 370), std::max(strengthAt(note, 368.9f), strengthAt(note, 371.1f))) << wave;
    }
}

TEST(Synthesis, ARhythmPlaysEachChordInTurn) {
    const Score score = readScore({"A3+A4 .", "Bb3 -"}, "x - . o");
    std::vector<std::tuple<int, int, float>> played;
    for (const Note& note : score.notes) played.emplace_back(note.step, note.steps, note.force);
    EXPECT_EQ(played, (decltype(played){{0, 2, 1}, {3, 1, 0.5f}, {8, 2, 1}, {11, 1, 0.5f}, {12, 2, 1}, {15, 1, 0.5f}}));
    EXPECT_EQ(score.steps, 16);
    EXPECT_THAT(score.notes[1].pitches, testing::ElementsAre(220, 440));
}

TEST(Synthesis, RefusesWhatMakesNoSense) {
    const std::pair<std::string, const char*> cases[] = {
        {R"("layers": [{"notes": ["C4 H4"]}])", "\"H4\" is not a note"},
        {R"("layers": [{"notes": ["C4 . | D4"]}])", "should have 2 steps"},
        {R"("layers": [{"notes": ["C4 . -"]}])", "no note to hold"},
        {R"("layers": [{"instrument": "kazoo"}])", "no instrument \"kazoo\""},
        {R"("layers": [{"pitch": 440}])", "needs a length"},
        {R"("layers": [{"length": 1, "attack": 0}])", "clicks"},
        {R"("layers": [{"length": 1, "gain": 0}])", "silent"},
        {R"("loudness": -3, "layers": [{"pitch": 1000, "length": 1}])", "peaks clip above -6.0 LUFS"},
        {R"("layers": [{"length": 1, "lowpass": 500, "stages": 0}])", "at least one stage"},
    };
    for (const auto& [sound, problem] : cases)
        EXPECT_THAT([&] { synthesise("{" + sound + "}"); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(problem)));
}

TEST(Synthesis, MoreStagesLeaveLessHissAboveTheBand) {
    const auto hissOf = [](int stages) {
        const Samples noise = synthesise(R"({"layers": [{"wave": "noise", "length": 1, "bandpass": 2000, "stages": )" +
                                         std::to_string(stages) + "}]}");
        return loudnessOf(highPassed({noise}, 8000)) - loudnessOf({noise});
    };
    EXPECT_LT(hissOf(2), hissOf(1) - 6);
}

/// The frequency of a lone tone's peak, to a hundredth of a hertz, searched for between `lowest` and `highest`.
float pitchOf(const Samples& samples, float lowest, float highest) {
    float best = lowest, strongest = 0;
    for (float hertz = lowest; hertz <= highest; ++hertz)
        if (const float strength = strengthAt(samples, hertz); strength > strongest) best = hertz, strongest = strength;
    // The peak of a second's tone is a hertz wide on either side, and rises steadily to its top.
    float low = best - 1, high = best + 1;
    while (high - low > 0.01f) {
        const float third = (high - low) / 3;
        if (strengthAt(samples, low + third) < strengthAt(samples, high - third)) low += third;
        else high -= third;
    }
    return (low + high) / 2;
}

TEST(Synthesis, EachTakeIsASoundOfItsOwnAtTheSameLoudness) {
    constexpr int takes = 4;
    constexpr float hertz = 300, semitones = 2;
    const std::string sound =
        fmt::format(R"({{"loudness": -30, "takes": [{}, 0.01, {}], "layers": [{{"pitch": {}, "length": 1}}]}})", takes,
                    semitones, hertz);
    EXPECT_EQ(synthesise(sound, 2), synthesise(sound, 2));
    // The range of pitches falls into a share for each take. Two takes in one share could sound alike.
    std::multiset<int> shares;
    for (int take = 1; take <= takes; ++take) {
        const Samples samples = synthesise(sound, take);
        EXPECT_NEAR(loudnessOf({samples}), -30, 0.01) << take;
        const float off = 12 * std::log2(pitchOf(samples, 260, 340) / hertz);
        ASSERT_LE(std::abs(off), semitones) << take;
        shares.insert(std::min(takes - 1, int((off + semitones) / (2 * semitones / takes))));
    }
    EXPECT_THAT(shares, testing::ElementsAre(0, 1, 2, 3)) << "each take plays in a share of the pitches of its own";
    EXPECT_THAT([&] { synthesise(sound, takes + 1); }, testing::Throws<std::invalid_argument>());
}

/// The files that the sounds of `source` would bake to.
std::vector<std::string> bakedFilesOf(const std::string& source) {
    TemporaryFolder project;
    writeFile(project.path() / "assets/sounds/instruments.json", "{}");
    writeFile(project.path() / "assets/sounds/test.json", source);
    Plan plan(project.path());
    planSounds(plan);
    std::vector<std::string> files;
    for (const Job& job : plan.jobs())
        for (const Path& output : job.outputs) files.push_back(output.generic_string());
    return files;
}

TEST(SoundBaker, BakesEachTakeToAFileOfItsOwnAndKeepsTheirNamesForThem) {
    EXPECT_THAT(bakedFilesOf(R"({"step": {"takes": [3, 0, 1], "layers": [{"decay": 0.1}]},
                                 "bell_2b": {"layers": [{"decay": 0.1}]}})"),
                testing::UnorderedElementsAre("sounds/step_1.wav", "sounds/step_2.wav", "sounds/step_3.wav",
                                              "sounds/bell_2b.wav"));
    EXPECT_THAT([] { bakedFilesOf(R"({"step_2": {"layers": [{"decay": 0.1}]}})"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("kept for the takes")));
    const std::pair<const char*, const char*> badTakes[] = {
        {"[0, 0, 0]", "whole number of takes"}, {"[2.5, 0, 0]", "whole number of takes"}, {"[3, 0]", "[count, "}};
    for (const auto& [takes, problem] : badTakes)
        EXPECT_THAT([&] { bakedFilesOf(fmt::format(R"({{"step": {{"takes": {}, "layers": []}}}})", takes)); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(problem)))
            << takes;
}

TEST(Loudness, WeighsAsTheStandardCurveDoesAt48kHz) {
    const auto [shelf, cut] = earWeighting(48000);
    const double published[][5] = {
        {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585},
        {1, -2, 1, -1.99004745483398, 0.99007225036621}};
    for (int i = 0; const Biquad& filter : {shelf, cut}) {
        EXPECT_THAT((std::array{filter.b0, filter.b1, filter.b2, filter.a1, filter.a2}),
                    testing::Pointwise(testing::DoubleNear(1e-8), published[i++]));
    }
}

/// A sine at 1 kHz that holds each level, in dB of full scale at its peaks, for so many seconds in turn.
Samples levelsAt1kHz(const std::vector<std::pair<double, double>>& levels, double rate) {
    Samples samples;
    for (const auto& [decibels, seconds] : levels) {
        const double amplitude = std::pow(10, decibels / 20);
        for (std::size_t i = 0; i < std::size_t(seconds * rate); ++i)
            samples.push_back(float(amplitude * std::sin(2 * pi * 1000 * double(samples.size()) / rate)));
    }
    return samples;
}

TEST(Loudness, GivesTheStandardsFiguresForItsTonesAtEitherRate) {
    // In stereo, the 3 dB of a sine's power under its peak and the weighting of 1 kHz cancel out.
    const std::pair<std::vector<std::pair<double, double>>, double> cases[] = {
        {{{-23, 20}}, -23},
        {{{-33, 20}}, -33},
        {{{-36, 10}, {-23, 60}, {-36, 10}}, -23}, // what lies over 10 LU under the rest is left out
        {{{-72, 10}, {-36, 10}, {-23, 60}, {-36, 10}, {-72, 10}}, -23},
        // What is near silence is left out before the rest is weighed, so that it can't bring the gate down.
        {{{-23, 10}, {-37, 10}, {-80, 20}}, -23},
    };
    for (const double rate : {44100.0, 48000.0}) {
        for (std::size_t row = 0; row < std::size(cases); ++row) {
            const Samples tone = levelsAt1kHz(cases[row].first, rate);
            EXPECT_NEAR(loudnessOf({tone, tone}, rate), cases[row].second, 0.1) << rate << " Hz, row " << row;
        }
    }
}

TEST(Loudness, WeighsAndGatesTheWholeBlocksOfASound) {
    const Samples tone = sine(1000, 0.5f, 2);
    const double alone = loudnessOf({tone});
    EXPECT_NEAR(alone, -3.01 - 6.02, 0.05);
    EXPECT_NEAR(loudnessOf({tone, tone}), alone + 3.01, 0.01);
    const std::tuple<Samples, double, double> cases[] = {
        // Silence is left out, and so is what lies 40 dB under the rest, but for the three blocks that straddle them.
        {tone + Samples(sampleCount(2)), sampleRate, alone - 0.34},
        {tone + sine(1000, 0.005f, 2), sampleRate, alone - 0.34},
        {tone + sine(1000, 0.25f, 2), sampleRate, alone - 2.04}, // what is only 6 dB under it counts
        // One block lies wholly within it, and the silence after it makes no second.
        {sine(1000, 0.5f, 0.41f), sampleRate, alone},
        // Too short for a block of its own, it is heard as it plays alone: it fills a quarter of the block that holds
        // it.
        {sine(1000, 0.5f, 0.1f), sampleRate, alone - 6.02},
        {sine(1000, 0.5f, 0.2f, 48000), 48000, alone - 3.01}, // a block is 0.4 s of the sound's own rate
        {sine(10000, 0.5f, 2), sampleRate, alone + 3.35},     // the ear hears the treble more
        {sine(40, 0.5f, 2), sampleRate, alone - 6.26},        // and the deepest bass less
        {sine(40, 0.5f, 2, 48000), 48000, alone - 6.26},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const auto& [samples, rate, expected] = cases[row];
        EXPECT_NEAR(loudnessOf({samples}, rate), expected, 0.1) << "row " << row;
    }
    EXPECT_EQ(loudnessOf({Samples(sampleCount(1))}), -std::numeric_limits<double>::infinity());
}

/// Every sound of the game's sources, with the files that it bakes to.
std::vector<std::pair<Sound, std::vector<std::string>>> gameSounds() {
    std::vector<std::pair<Sound, std::vector<std::string>>> sounds;
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(SOUND_SOURCES)) {
        if (file.stem() == "instruments") continue;
        const Document document = Document::load(file);
        document.root().forEachMember([&](const std::string& name, const Source& source) {
            const auto sound = readAs<Sound>(source);
            std::vector<std::string> files;
            for (int take = 1; take <= sound.takes.count; ++take)
                files.push_back(sound.takes.count == 1 ? AudioClip::fileOf(name) : AudioClip::fileOf(name, take));
            sounds.emplace_back(sound, files);
        });
    }
    return sounds;
}

TEST(BakedSounds, AreAsLoudAsTheirSourcesAndNeitherClipNorClick) {
    std::ptrdiff_t baked = 0;
    for (const auto& [sound, files] : gameSounds()) {
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            ++baked;
            const Recording recording = readRecording(assetPath(file));
            for (const Samples& samples : recording.channels) {
                ASSERT_FALSE(samples.empty());
                EXPECT_LT(std::max(std::ranges::max(samples), -std::ranges::min(samples)), 0.71f);
                EXPECT_NEAR(std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size()), 0, 1e-3);
                if (sound.loop > 0) {
                    // The step across the seam is no greater than those on either side of it, nor is its bend.
                    const std::size_t seam = samples.size();
                    float steps = 0, bends = 0;
                    for (std::size_t i = 2; i < 300; ++i) {
                        steps = std::max({steps, stepAt(samples, seam + i), stepAt(samples, seam - i)});
                        bends = std::max({bends, bendAt(samples, seam + i), bendAt(samples, seam - i)});
                    }
                    EXPECT_LE(stepAt(samples, seam), steps);
                    EXPECT_LE(std::max(bendAt(samples, seam - 1), bendAt(samples, seam)), 1.5f * bends);
                } else {
                    EXPECT_NEAR(samples.front(), 0, 1e-3);
                    EXPECT_NEAR(samples.back(), 0, 1e-3);
                }
            }
            const double loudness = loudnessOf(recording.baked(), recording.rate);
            EXPECT_NEAR(loudness, sound.loudness, 1);
            if (sound.kind == Kind::effect || sound.kind == Kind::impact) {
                // A phone's speaker plays nothing of a thump, so an impact must have its body above it.
                const double loss = sound.kind == Kind::impact ? 3 : 6; // dB
                EXPECT_GT(loudnessOf(highPassed(recording.baked(), 300, recording.rate), recording.rate),
                          loudness - loss)
                    << "on a phone";
            }
        }
    }
    EXPECT_EQ(baked, std::ranges::distance(std::filesystem::directory_iterator(assetPath("sounds"))));
}

} // namespace
} // namespace toehold::bake
