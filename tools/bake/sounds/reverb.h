#pragma once

#include "sounds/samples.h"

namespace toehold::bake {

/// Lengthens one or two channels by `seconds`, and mixes in `amount` of a room that rings for that long.
void addReverb(std::vector<Samples>& channels, float amount, float seconds);

} // namespace toehold::bake
