#pragma once

#include "core/color.h"
#include "core/math.h"

#include <glm/gtc/color_space.hpp>

namespace toehold::render {

/// The amounts of light that the shaders work with.
inline Vec3 linearOf(const Color& color) {
    return color == colors::white ? Vec3(1) : glm::convertSRGBToLinear(Vec3(color.r, color.g, color.b));
}

} // namespace toehold::render
