#include "sounds/reverb.h"

#include <array>
#include <cmath>

namespace toehold::bake {
namespace {

/// One of the echoes that feed each other. Treble dies first, as it does in air.
struct Echo {
    Samples line;
    float feedback = 0;
    float dulled = 0;
};

} // namespace

void addReverb(std::vector<Samples>& channels, float amount, float seconds) {
    constexpr std::array primeDelays{601, 887, 1123, 1427, 1693, 2011, 2347, 2789};
    constexpr float brightness = 0.55f;
    std::vector<Echo> echoes;
    for (const int delay : primeDelays)
        echoes.push_back({Samples(delay), std::pow(0.001f, float(delay) / (seconds * sampleRate))});

    for (Samples& channel : channels) channel.resize(channel.size() + sampleCount(seconds));
    for (std::size_t i = 0; i < channels[0].size(); ++i) {
        const float input = (channels.front()[i] + channels.back()[i]) / 2;
        float sum = 0;
        for (Echo& echo : echoes) {
            echo.dulled += brightness * (echo.line[i % echo.line.size()] * echo.feedback - echo.dulled);
            sum += echo.dulled;
        }
        // A Householder reflection scatters each echo into all the others without adding energy.
        for (std::size_t e = 0; e < echoes.size(); ++e) {
            Echo& echo = echoes[e];
            echo.line[i % echo.line.size()] = (e & 2 ? input : -input) + echo.dulled - 2 * sum / primeDelays.size();
            channels[e % channels.size()][i] += echo.dulled * amount * float(channels.size()) / 4;
        }
    }
}

} // namespace toehold::bake
