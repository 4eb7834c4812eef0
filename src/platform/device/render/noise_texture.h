#pragma once

#include "device/render/gl.h"

namespace toehold::render {

/// A seamless texture for clouds and waves. Red billows, green rolls gently, and blue ripples.
gl::Texture makeNoiseTexture();

} // namespace toehold::render
