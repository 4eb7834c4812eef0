#pragma once

#include "device/render/gl.h"
#include "device/render/scenery.h"

namespace toehold::render {

/// How far each point of the sea is from the nearest thing that stands in it: the source of shallows and foam.
class ShoreMap {
public:
    void rebuild(Scenery& scenery, float seaLevel);

    GLuint texture() const { return texture_; }
    /// The x and z of the map's corner, and one over its size.
    Vec3 area() const { return area_; }

private:
    gl::Texture texture_;
    Vec3 area_{0};
};

} // namespace toehold::render
