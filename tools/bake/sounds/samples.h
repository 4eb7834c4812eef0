#pragma once

#include <cstddef>
#include <vector>

namespace toehold::bake {

constexpr int sampleRate = 44100;

/// One channel, full scale at ±1.
using Samples = std::vector<float>;

inline std::size_t sampleCount(double seconds) { return std::size_t(seconds * sampleRate + 0.5); }

} // namespace toehold::bake
