#pragma once

#include "sounds/tone.h"

#include <map>

namespace toehold::bake {

/// Tones that sound together, by name.
using Instruments = std::map<std::string, std::vector<Tone>>;

/// A tone or an instrument, and when it plays.
struct Layer : Tone {
    std::string instrument;   ///< plays in place of the layer's own tone, at the layer's `gain`
    std::vector<float> at{0}; ///< seconds; the layer plays once from each
    std::vector<std::string> notes;
    std::string rhythm;
    int repeat = 1;
    float strum = 0;       ///< seconds between the notes of a chord
    Vec3 scatter{1, 0, 0}; ///< copies, strewn over so many seconds, up to so many semitones off
    float pan = 0;         ///< -1 is left and 1 is right

    void describe(Fields& f);
};

struct Sound {
    std::vector<Layer> layers;
    float level = -16;   ///< dB of full scale, over the loudest tenth of a second
    float tempo = 240;   ///< steps a minute
    float swing = 0;     ///< share of a step by which every second step comes late
    Vec2 reverb{0};      ///< amount, seconds
    float loop = 0;      ///< seconds; whatever rings on past them is heard over the start
    bool stereo = false; ///< only for sounds that come from nowhere in particular

    void describe(Fields& f);
};

/// The channels of `sound`, the same on every run. Throws `std::invalid_argument` where it makes no sense.
std::vector<Samples> mixDown(const Sound& sound, const Instruments& instruments);

} // namespace toehold::bake
