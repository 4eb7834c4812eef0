#pragma once

#include "sounds/samples.h"

#include "core/math.h"

#include <array>
#include <string>

namespace toehold {
class Fields;
class Random;
class Source;
} // namespace toehold

namespace toehold::bake {

/// Values spread evenly over a tone's length, with glides between them.
struct Contour : std::vector<float> {
    using std::vector<float>::vector;
};
/// A list, or one number.
void read(const Source& source, Contour& contour);

enum class Wave { sine, triangle, saw, square, string, noise, rumble };
constexpr auto enumNames(Wave) { return std::array{"sine", "triangle", "saw", "square", "string", "noise", "rumble"}; }

/// One source of sound, with what shapes it. docs/sounds.md explains the fields.
struct Tone {
    Wave wave = Wave::sine;
    Contour pitch{1};            ///< Hz, or a factor on the note being played
    std::vector<Vec3> overtones; ///< frequency ratio, gain, and how many times sooner it dies
    Vec2 vibrato{0};             ///< Hz, semitones
    Vec2 wobble{0};              ///< a vibrato that wanders at random

    float length = 0;      ///< seconds; 0 for the length of the note, or of `decay` where there is one
    float attack = 0.003f; ///< seconds
    float decay = 0;       ///< seconds to fall by 60 dB; 0 holds
    float release = 0.03f; ///< seconds of fade after `length`
    Contour swell{1};
    Vec2 tremolo{0}; ///< Hz, depth from 0 to 1
    Vec2 flutter{0}; ///< a tremolo that wanders at random
    float gain = 1;  ///< of the peak, against the sound's other tones

    Contour breath{0};                   ///< share of noise in the wave, 0 to 1
    std::string vowels;                  ///< the shapes of a mouth that the tone passes through
    float mouth = 1;                     ///< smaller mouths ring higher: a child is 0.8, a bear 1.6
    float drive = 0;                     ///< grit
    Contour lowpass, highpass, bandpass; ///< Hz
    float resonance = 0.7f;
    int stages = 1; ///< each filter runs so many times over, for skirts that fall so many times as steeply

    void describe(Fields& f);
};

/// Plays `tone` at `pitchFactor` times its pitch. `noteLength` is for a tone with no length of its own.
/// Throws `std::invalid_argument` for a tone that makes no sense.
Samples render(const Tone& tone, float pitchFactor, float noteLength, Random& random);

} // namespace toehold::bake
