#pragma once

#include "device/render/gl.h"

namespace toehold::render {

/// A seamless texture for clouds, waves and brushwork, left bound to its unit. Red billows, green rolls gently, and
/// blue ripples.
gl::Texture makeNoiseTexture();

} // namespace toehold::render
