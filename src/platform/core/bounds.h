#pragma once

#include "core/math.h"

#include <limits>

namespace toehold {

/// An axis-aligned box. It starts empty and grows around what it is given.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }

    void include(const Vec3& point) { include(Bounds{point, point}); }
    void include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    /// The box around this one once it has been moved by `matrix`.
    Bounds transformed(const Mat4& matrix) const {
        if (empty()) return {};
        const Vec3 middle = matrix * Vec4(centre(), 1);
        const Vec3 half = extents();
        const Vec3 reach = glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y +
                           glm::abs(Vec3(matrix[2])) * half.z;
        return {middle - reach, middle + reach};
    }
};

} // namespace toehold
