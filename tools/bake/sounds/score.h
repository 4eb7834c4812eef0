#pragma once

#include <string>
#include <vector>

namespace toehold::bake {

struct Note {
    int step = 0;
    int steps = 1;
    float force = 1;            ///< 0 to 1
    std::vector<float> pitches; ///< Hz, several for a chord; a lone 1 for a hit, which keeps the tone's own pitch
};

struct Score {
    std::vector<Note> notes;
    int steps = 0;
};

/// Reads "C5 - E5+G5 . | x o . ." (see docs/sounds.md). With a `rhythm`, each step of `notes` is played as that
/// whole pattern. Throws `std::invalid_argument` on an unknown note, or on bars of unequal length.
Score readScore(const std::vector<std::string>& notes, const std::string& rhythm);

} // namespace toehold::bake
