#pragma once

#include "core/picture.h"

#include <array>

namespace toehold {

struct StripSettings {
    std::string clip;
    std::string model = "characters/pip";
    int frames = 9;
    std::vector<float> views{90, 30};        ///< degrees round from the front, toward the right side
    std::vector<std::array<float, 6>> boxes; ///< two opposite corners, from where the root begins
    float floor = 0;                         ///< m
    float span = 2.5f;                       ///< m
};

/// One column for each frame and one row for each view. The camera follows the root.
Picture drawStrip(const StripSettings& settings);

} // namespace toehold
