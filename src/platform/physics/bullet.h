/*
 * Converts vectors, rotations and poses between the engine's floats and Bullet's doubles, and
 * refuses to build against a single-precision Bullet.
 */
#pragma once

#include "core/math.h"

#include <LinearMath/btTransform.h>

namespace toehold {

static_assert(sizeof(btScalar) == sizeof(double), "Climbing needs Bullet's double-precision libraries");

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }

inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w).normalized(), toBullet(position));
}

inline Vec3 fromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
// This constructor takes w first, while Bullet's takes it last.
inline Quat fromBullet(const btQuaternion& q) { return Quat(float(q.w()), float(q.x()), float(q.y()), float(q.z())); }

} // namespace toehold
