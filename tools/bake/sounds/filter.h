/*
 * Splits a signal into low, band and high parts, one sample per call. Tuning changes only the
 * coefficients, so the state carries on through a sweep.
 */
#pragma once

#include "sounds/samples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toehold::bake {

/// A two-pole state-variable filter, which stays stable and quiet while its frequency sweeps.
class Filter {
public:
    struct Outputs {
        float low, band, high;
    };

    void tune(float hertz, float resonance) {
        // The cap, 19845 Hz here, keeps the tangent short of its pole at half the sample rate.
        gain_ = std::tan(std::numbers::pi_v<float> * std::min(hertz / sampleRate, 0.45f));
        damping_ = 1 / resonance;
    }

    Outputs operator()(float input) {
        const float high = (input - (damping_ + gain_) * band_ - low_) / (1 + gain_ * (damping_ + gain_));
        const float band = gain_ * high + band_;
        const float low = gain_ * band + low_;
        band_ = gain_ * high + band;
        low_ = gain_ * band + low;
        // Scaling by the damping holds the band's peak at 1 whatever the resonance.
        return {low, band * damping_, high};
    }

private:
    float gain_ = 0, damping_ = 1;
    float band_ = 0, low_ = 0;
};

} // namespace toehold::bake
