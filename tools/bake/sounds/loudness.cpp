#include "sounds/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace toehold::bake {
namespace {

constexpr double blockSeconds = 0.4, hopSeconds = 0.1;
constexpr double silentGate = -70, relativeGate = -10; // LUFS, and LU under the loudness of what passes the first
constexpr double offset = -0.691;                      // puts a full-scale sine at 1 kHz at -3.01 LUFS

double loudnessOfPower(double power) { return offset + 10 * std::log10(power); }

/// The weighted signal's power in each block.
std::vector<double> blockPowers(const std::vector<Samples>& channels) {
    const std::size_t block = sampleCount(blockSeconds), hop = sampleCount(hopSeconds);
    const std::size_t length = channels.front().size();
    const std::size_t blocks = length <= block ? 1 : (length - block + hop - 1) / hop + 1;
    std::vector<double> powers(blocks);
    for (const Samples& channel : channels) {
        auto [shelf, rumbleCut] = earWeighting();
        std::vector<double> squares(block + (blocks - 1) * hop); // silence pads the last block
        for (std::size_t i = 0; i < channel.size(); ++i) {
            const double weighted = rumbleCut(shelf(channel[i]));
            squares[i] = weighted * weighted;
        }
        for (std::size_t b = 0; b < blocks; ++b) {
            const auto start = squares.begin() + std::ptrdiff_t(b * hop);
            powers[b] += std::accumulate(start, start + std::ptrdiff_t(block), 0.0) / double(block);
        }
    }
    return powers;
}

double meanAbove(const std::vector<double>& powers, double gate) {
    double sum = 0;
    int count = 0;
    for (const double power : powers)
        if (loudnessOfPower(power) > gate) sum += power, ++count;
    return count ? sum / count : 0;
}

} // namespace

Biquad Biquad::highPass(double hertz, double resonance, double rate) {
    const double k = std::tan(std::numbers::pi * hertz / rate);
    const double norm = 1 + k / resonance + k * k;
    return {1 / norm, -2 / norm, 1 / norm, 2 * (k * k - 1) / norm, (1 - k / resonance + k * k) / norm};
}

std::array<Biquad, 2> earWeighting(double rate) {
    // The analogue curves, which the bilinear transform brings to any rate.
    constexpr double shelfHertz = 1681.974450955533, shelfDecibels = 3.999843853973347, shelfQ = 0.7071752369554196;
    constexpr double cutHertz = 38.13547087602444, cutQ = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * shelfHertz / rate);
    const double high = std::pow(10, shelfDecibels / 20), band = std::pow(high, 0.4996667741545416);
    const double norm = 1 + k / shelfQ + k * k;
    const Biquad shelf{(high + band * k / shelfQ + k * k) / norm, 2 * (k * k - high) / norm,
                       (high - band * k / shelfQ + k * k) / norm, 2 * (k * k - 1) / norm,
                       (1 - k / shelfQ + k * k) / norm};
    Biquad cut = Biquad::highPass(cutHertz, cutQ, rate);
    cut.b0 = 1, cut.b1 = -2, cut.b2 = 1; // unity far above the cut, as the curve is defined
    return {shelf, cut};
}

double loudnessOf(const std::vector<Samples>& channels) {
    const std::vector<double> powers = blockPowers(channels);
    const double ungated = meanAbove(powers, silentGate);
    if (ungated <= 0) return -std::numeric_limits<double>::infinity();
    return loudnessOfPower(meanAbove(powers, loudnessOfPower(ungated) + relativeGate));
}

std::vector<Samples> highPassed(std::vector<Samples> channels, double hertz) {
    for (Samples& channel : channels) {
        Biquad gentle = Biquad::highPass(hertz, 0.5412), steep = Biquad::highPass(hertz, 1.3066);
        for (float& sample : channel) sample = float(steep(gentle(sample)));
    }
    return channels;
}

} // namespace toehold::bake
