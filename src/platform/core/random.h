#pragma once

#include "core/math.h"

#include <cstdint>

namespace toehold {

/// A small generator (SplitMix64) whose numbers are the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    std::uint64_t next();
    /// In 0..1, both included.
    float unit();
    /// Both ends included.
    float between(float low, float high) { return low + (high - low) * unit(); }
    /// A whole number from `low` up to, but without, `high`; `low` when there is none.
    int below(int low, int high);
    int below(int high) { return below(0, high); }
    Vec3 insideUnitSphere();

private:
    std::uint64_t state_;
};

} // namespace toehold
