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

/// Effects are what the game plays for something that happens, and impacts the effects of something striking
/// something; music and ambience lie under them.
enum class Kind { effect, impact, ambience, music };
constexpr auto enumNames(Kind) { return std::array{"effect", "impact", "ambience", "music"}; }

/// Versions of one sound, each a file of its own, that stray from each other so that no two sound alike.
struct Takes {
    int count = 1;
    float lateness = 0;  ///< seconds: the most by which each layer of a take starts late
    float semitones = 0; ///< the most by which a take plays off pitch, either way
};
/// `[count, seconds, semitones]`, with a whole count from 1.
void read(const Source& source, Takes& takes);

struct Sound {
    std::vector<Layer> layers;
    Kind kind = Kind::effect;
    float loudness = -20; ///< LUFS over the whole sound, weighted as the ear hears and gated
    Takes takes;
    float tempo = 240;   ///< steps a minute
    float swing = 0;     ///< share of a step by which every second step comes late
    Vec2 reverb{0};      ///< amount, seconds
    float loop = 0;      ///< seconds; whatever rings on past them is heard over the start
    bool stereo = false; ///< only for sounds that come from nowhere in particular

    void describe(Fields& f);
};

/// The channels of one take of `sound`, from 1, the same on every run. Throws `std::invalid_argument` where it makes
/// no sense, or where the peaks would clip before the sound is as loud as it should be.
std::vector<Samples> mixDown(const Sound& sound, const Instruments& instruments, int take = 1);

} // namespace toehold::bake
