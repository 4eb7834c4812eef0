#pragma once

#include "core/color.h"
#include "core/math.h"

#include <span>

/// Wire drawings for developers. Each is shown for `seconds` of game time, and for one frame at least.
namespace toehold::debugLines {

struct Line {
    Vec3 from;
    Vec3 to;
    Color color;
    double until; ///< game time
};

void line(Vec3 from, Vec3 to, Color color, float seconds = 0);
void sphere(Vec3 centre, float radius, Color color, float seconds = 0);
void capsule(Vec3 first, Vec3 second, float radius, Color color, float seconds = 0);

std::span<const Line> all();

} // namespace toehold::debugLines
