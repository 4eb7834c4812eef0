#pragma once

#include "bake/baker.h"

namespace toehold::bake {

/// A job for each sound of `assets/sounds`, or one for each of its takes: "footstep" with four bakes to
/// `sounds/footstep_1.wav` to `sounds/footstep_4.wav`. Throws `ContentError` for a source that is malformed.
void planSounds(Plan& plan);

} // namespace toehold::bake
