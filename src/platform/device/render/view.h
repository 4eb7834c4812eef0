#pragma once

#include "core/bounds.h"
#include "core/math.h"

#include <array>
#include <cstdint>

namespace toehold {
class Camera;
struct Atmosphere;
} // namespace toehold

namespace toehold::render {

/// The sides of a view, without its near and far ends.
class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip);
    bool touches(const Bounds& box) const;

private:
    std::array<Vec4, 4> sides_;
};

/// One camera's view in one frame, and the sun's view of what lies near it.
struct View {
    View(const Camera& source, float aspect, const Atmosphere& atmosphere, int shadowSize);

    const Camera& camera;
    Vec3 eye;
    Quat rotation;
    Vec2 halfExtent; ///< of the picture, one metre ahead
    Mat4 worldToClip;
    float shadowTexel; ///< metres
    Mat4 worldToSun;   ///< to the sun's clip space
};

/// The `View` block of shaders/common.glsl, which says what the spare components hold.
struct ViewUniforms {
    Mat4 worldToClip, worldToShadow;
    Vec4 eye, cameraRight, cameraUp, cameraAhead;
    Vec4 toSun, sunColor, skyLight, groundLight, zenithColor, horizonColor, cloudColor;
    Vec4 deepColor, shallowColor, shoreArea;
    Vec4 blob, blobShape;
};

} // namespace toehold::render
