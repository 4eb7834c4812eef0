#pragma once

#include "core/bounds.h"

namespace toehold {

/// Everything within `radius` of the segment from `a` to `b`: a sphere when they coincide, a point without a radius.
struct Capsule {
    Vec3 a{0};
    Vec3 b{0};
    float radius = 0;

    static Capsule sphere(Vec3 center, float radius) { return {center, center, radius}; }

    /// An upright capsule that reaches from `feet` up to `height` above them.
    static Capsule standing(Vec3 feet, float height, float radius) {
        return {feet + axis::up * radius, feet + axis::up * (height - radius), radius};
    }

    /// An upright capsule whose end spheres lie `reach` below and above `center`.
    static Capsule around(Vec3 center, float reach, float radius) {
        return {center - axis::up * reach, center + axis::up * reach, radius};
    }

    Capsule movedBy(Vec3 offset) const { return {a + offset, b + offset, radius}; }
    Bounds bounds() const { return {glm::min(a, b) - radius, glm::max(a, b) + radius}; }
};

struct Triangle {
    Vec3 a, b, c;
};

} // namespace toehold
