#include "sounds/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace toehold::bake {
namespace {

constexpr double hopSeconds = 0.1;
constexpr std::size_t hopsInABlock = 4; // blocks of 0.4 s, each starting a quarter of a block after the last
constexpr double silentGate = -70, relativeGate = -10; // LUFS, and LU under the loudness of what passes the first
constexpr double offset = -0.691;                      // puts a full-scale sine at 1 kHz at -3.01 LUFS

double loudnessOfPower(double power) { return offset + 10 * std::log10(power); }

/// The weighted signal's power in each block that lies wholly within the sound, or in the one block that holds a
/// sound too short for any, with silence after it.
std::vector<double> blockPowers(const std::vector<Samples>& channels, double rate) {
    const auto hop = std::size_t(hopSeconds * rate + 0.5), block = hop * hopsInABlock;
    const std::size_t hops = std::max(channels.front().size(), block) / hop;
    std::vector<double> powers(hops - hopsInABlock + 1);
    for (const Samples& channel : channels) {
        auto [shelf, rumbleCut] = earWeighting(rate);
        std::vector<double> hopEnergies(hops);
        for (std::size_t i = 0; i < hops * hop; ++i) {
            const double weighted = rumbleCut(shelf(i < channel.size() ? channel[i] : 0));
            hopEnergies[i / hop] += weighted * weighted;
        }
        for (std::size_t b = 0; b < powers.size(); ++b) {
            const auto start = hopEnergies.begin() + std::ptrdiff_t(b);
            powers[b] += std::accumulate(start, start + hopsInABlock, 0.0) / double(block);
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

double loudnessOf(const std::vector<Samples>& channels, double rate) {
    const std::vector<double> powers = blockPowers(channels, rate);
    const double ungated = meanAbove(powers, silentGate);
    if (ungated <= 0) return -std::numeric_limits<double>::infinity();
    return loudnessOfPower(meanAbove(powers, loudnessOfPower(ungated) + relativeGate));
}

std::vector<Samples> highPassed(std::vector<Samples> channels, double hertz, double rate) {
    for (Samples& channel : channels) {
        Biquad gentle = Biquad::highPass(hertz, 0.5412, rate), steep = Biquad::highPass(hertz, 1.3066, rate);
        for (float& sample : channel) sample = float(steep(gentle(sample)));
    }
    return channels;
}

} // namespace toehold::bake
