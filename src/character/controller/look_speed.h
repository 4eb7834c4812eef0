#pragma once

#include "core/math.h"

namespace toehold::Pellor::Controller {

/// A finger's or a mouse's travel in this frame, as the pace of a look: the travel of a sixtieth of a second at this
/// pace. Whoever turns the camera multiplies a look by the frame's time, so the same travel turns it as far at any
/// frame rate, and a threshold on the look is one on the pace.
inline Vec2 lookSpeed(Vec2 travel, float deltaTime) { return deltaTime > 0 ? travel / (60 * deltaTime) : Vec2(0); }

} // namespace toehold::Pellor::Controller
