#pragma once

#include "core/math.h"

namespace toehold {

/// Scale, then rotation, then translation. It never shears: scales compose axis by axis.
struct Transform {
    Vec3 position{0};
    Quat rotation = noRotation;
    Vec3 scale{1};

    Vec3 apply(const Vec3& point) const { return position + rotation * (scale * point); }
    Vec3 unapply(const Vec3& point) const { return (glm::conjugate(rotation) * (point - position)) * inverseScale(); }

    Transform operator*(const Transform& inner) const {
        return {apply(inner.position), rotation * inner.rotation, scale * inner.scale};
    }

    /// The transform that, inside `outer`, comes out as this one.
    Transform relativeTo(const Transform& outer) const {
        return {outer.unapply(position), glm::conjugate(outer.rotation) * rotation, scale * outer.inverseScale()};
    }

    Mat4 matrix() const {
        const glm::mat3 basis = glm::mat3_cast(rotation);
        return {Vec4(basis[0] * scale.x, 0), Vec4(basis[1] * scale.y, 0), Vec4(basis[2] * scale.z, 0),
                Vec4(position, 1)};
    }

private:
    /// A collapsed axis stays collapsed instead of turning infinite.
    Vec3 inverseScale() const {
        const auto inverse = [](float s) { return s == 0 ? 0 : 1 / s; };
        return {inverse(scale.x), inverse(scale.y), inverse(scale.z)};
    }
};

} // namespace toehold
