#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward. One unit is a metre, and angles are in degrees.
namespace toehold {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

using glm::cross;
using glm::degrees;
using glm::distance;
using glm::dot;
using glm::length;
using glm::radians;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
} // namespace axis

inline constexpr Quat noRotation{1, 0, 0, 0};
inline constexpr float pi = 3.14159265358979f;

inline float clamp01(float value) { return glm::clamp(value, 0.0f, 1.0f); }

/// Blends from `a` to `b`, with `t` clamped to 0..1.
template <class T> T blend(const T& a, const T& b, float t) { return a + (b - a) * clamp01(t); }

/// The normalised linear blend along the shorter way, with `t` clamped to 0..1.
Quat blend(const Quat& a, const Quat& b, float t);

/// Turns `share` of the angle from `a` to `b`, the shorter way, so that shares add up as they do for a blend.
Quat turnToward(const Quat& a, const Quat& b, float share);

/// Where `value` lies between `a` (0) and `b` (1), clamped.
float fractionBetween(float a, float b, float value);

/// Equal but for rounding.
bool nearlyEqual(float a, float b);

template <glm::length_t N> float squaredLength(const glm::vec<N, float>& v) { return dot(v, v); }
template <glm::length_t N> bool isZero(const glm::vec<N, float>& v) { return dot(v, v) < 1e-10f; }

/// The unit vector along `v`, or zero when `v` is too short to have a direction.
template <glm::length_t N> glm::vec<N, float> normalized(const glm::vec<N, float>& v) {
    const float size = length(v);
    return size > 1e-5f ? v / size : glm::vec<N, float>(0);
}

/// `v` without its vertical part.
inline Vec3 horizontal(const Vec3& v) { return {v.x, 0, v.z}; }

bool isFinite(const Vec3& v);

float moveTowards(float current, float target, float maxStep);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxStep);

/// The shortest turn from one angle to another, in -180..180.
float angleDifference(float from, float to);

/// The share of what is left that smoothing at `rate` (per second) covers in `deltaTime`: 1 - e^(-rate x deltaTime).
float smoothingShare(float rate, float deltaTime);
/// The rate of a smoothing that covers `share` of what is left in each frame at 60 frames a second.
float rateOfShareAt60(float share);

/// Critically damped approach that never overshoots. `velocity` is the caller's state between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// Euler angles apply z, then x, then y. Positive pitch (x) looks down.
Quat fromEuler(const Vec3& angles);
inline Quat fromEuler(float pitch, float yaw, float roll) { return fromEuler({pitch, yaw, roll}); }
inline Quat fromYaw(float yaw) { return glm::angleAxis(radians(yaw), axis::up); }

/// Each angle in 0..360.
Vec3 toEuler(const Quat& rotation);
inline float yawOf(const Quat& rotation) { return toEuler(rotation).y; }
/// In -180..180.
inline float yawOf(const Vec3& direction) { return degrees(std::atan2(direction.x, direction.z)); }

/// Turns +z along `forward`. A zero direction gives no rotation.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::up);

float angleBetween(const Vec3& a, const Vec3& b);
float angleBetween(const Quat& a, const Quat& b);

} // namespace toehold
