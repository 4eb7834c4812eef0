#pragma once

#include "sounds/samples.h"

#include <array>

namespace toehold::bake {

/// A second-order filter in direct form, for the fixed curves of a meter.
struct Biquad {
    double b0, b1, b2, a1, a2;

    Biquad(double b0, double b1, double b2, double a1, double a2) : b0(b0), b1(b1), b2(b2), a1(a1), a2(a2) {}

    /// Butterworth for a `resonance` of 0.7071; two in a row with 0.5412 and 1.3066 make a fourth order.
    static Biquad highPass(double hertz, double resonance, double rate = sampleRate);

    double operator()(double input) {
        // What rings on into silence would sink into subnormal numbers, which take the processor a hundred times as
        // long; adding and taking away a value far under anything audible rounds them to zero.
        constexpr double inaudible = 1e-200;
        const double output = b0 * input + s1_;
        s1_ = b1 * input - a1 * output + s2_ + inaudible - inaudible;
        s2_ = b2 * input - a2 * output + inaudible - inaudible;
        return output;
    }

private:
    double s1_ = 0, s2_ = 0;
};

/// The ear's weighting of loudness: a shelf that lifts the treble by 4 dB, over a high-pass that drops the deepest
/// bass.
std::array<Biquad, 2> earWeighting(double rate = sampleRate);

/// The gated loudness of a whole sound in LUFS, summed over its channels, or -infinity for silence, as ITU-R BS.1770
/// measures it: over the blocks of 0.4 s, overlapping by three quarters, that lie wholly within the sound, leaving out
/// those under -70 LUFS and then those 10 LU under the rest. A sound shorter than a block has none of its own, and is
/// measured as it is heard when played alone: the one block that holds it, with silence after it, which is the
/// loudest moment of its play.
double loudnessOf(const std::vector<Samples>& channels, double rate = sampleRate);

/// What is left of `channels` through a fourth-order high-pass at `hertz`, as a phone's speaker plays it.
std::vector<Samples> highPassed(std::vector<Samples> channels, double hertz, double rate = sampleRate);

} // namespace toehold::bake
