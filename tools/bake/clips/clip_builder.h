#pragma once

#include "clips/clip_source.h"

namespace toehold::bake::clips {

/// Turns keys into frames. Warns of a hand or foot that cannot reach the place where it is meant to stay.
Clip buildClip(ClipSource source, const Skeleton& skeleton);

} // namespace toehold::bake::clips
