#include "core/document.h"
#include "sounds/score.h"
#include "sounds/sound.h"

#include <gmock/gmock.h>
#include <sndfile.hh>

#include <complex>
#include <numeric>

namespace toehold::bake {
namespace {

Samples synthesise(const std::string& json) {
    return mixDown(readAs<Sound>(Document::parse(json, "test").root()), {})[0];
}

float strengthAt(const Samples& samples, float hertz) {
    std::complex<double> sum;
    for (std::size_t i = 0; i < samples.size(); ++i)
        sum += double(samples[i]) * std::polar(1.0, 2.0 * pi * hertz * double(i) / sampleRate);
    return float(std::abs(sum));
}

/// The left channel and the right one, which may be the same.
std::array<Samples, 2> readChannels(const std::filesystem::path& path) {
    SndfileHandle file(path.string());
    std::array<Samples, 2> channels;
    Samples interleaved(std::size_t(file.frames() * file.channels()));
    file.readf(interleaved.data(), file.frames());
    for (std::size_t i = 0; i < interleaved.size(); i += file.channels()) {
        channels[0].push_back(interleaved[i]);
        channels[1].push_back(interleaved[i + file.channels() - 1]);
    }
    return channels;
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
        {R"("notes": ["C4 H4"])", "\"H4\" is not a note"},
        {R"("notes": ["C4 . | D4"])", "should have 2 steps"},
        {R"("notes": ["C4 . -"])", "no note to hold"},
        {R"("instrument": "kazoo")", "no instrument \"kazoo\""},
        {R"("pitch": 440)", "needs a length"},
        {R"("length": 1, "attack": 0)", "clicks"},
        {R"("length": 1, "gain": 0)", "silent"},
    };
    for (const auto& [layer, problem] : cases)
        EXPECT_THAT([&] { synthesise("{\"layers\": [{" + layer + "}]}"); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(problem)));
}

TEST(BakedSounds, AreAudibleAndNeitherClipNorClick) {
    const std::vector<std::string> loops{"menu_tune",      "sea",        "wind",    "ride_hum",
                                         "balloon_burner", "car_engine", "air_rush"};
    int checked = 0;
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(assetPath("sounds"))) {
        SCOPED_TRACE(file.filename());
        for (const Samples& samples : readChannels(file)) {
            ASSERT_FALSE(samples.empty());
            const float peak = std::max(std::ranges::max(samples), -std::ranges::min(samples));
            EXPECT_LT(peak, 0.71f);
            EXPECT_GT(peak, 0.03f);
            EXPECT_NEAR(std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size()), 0, 1e-3);
            if (std::ranges::count(loops, file.stem().string())) {
                const std::size_t seam = samples.size();
                float nearby = 0;
                for (std::size_t i = 2; i < 300; ++i)
                    nearby = std::max({nearby, bendAt(samples, seam + i), bendAt(samples, seam - i)});
                EXPECT_LE(std::max(bendAt(samples, seam - 1), bendAt(samples, seam)), 1.5f * nearby);
            } else {
                EXPECT_NEAR(samples.front(), 0, 1e-3);
                EXPECT_NEAR(samples.back(), 0, 1e-3);
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, std::ssize(loops));
}

} // namespace
} // namespace toehold::bake
