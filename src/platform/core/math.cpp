/*
 * Rotation, angle and smoothing helpers that keep no state; `smoothDamp` changes only the velocity
 * its caller passes in. Angles come in and go out in degrees and are turned to radians just around
 * the trigonometry.
 */
#include "core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace toehold {

Quat blend(const Quat& a, const Quat& b, float t) {
    // `b` and `-b` are the same rotation; the one on `a`'s side of the sphere gives the shorter
    // way.
    const Quat near = dot(a, b) < 0 ? -b : b;
    return glm::normalize(a + (near - a) * clamp01(t));
}

Quat turnToward(const Quat& a, const Quat& b, float share) {
    return glm::normalize(glm::slerp(a, dot(a, b) < 0 ? -b : b, clamp01(share)));
}

// Equal ends would divide by zero. Ends in falling order work: from 10 to 0, the value 7.5 gives
// 0.25.
float fractionBetween(float a, float b, float value) { return a == b ? 0 : clamp01((value - a) / (b - a)); }

bool nearlyEqual(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The tolerance scales with the larger value; the tiny floor lets two zeros pass the strict
    // "<".
    return std::abs(a - b) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float moveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + std::copysign(maxStep, target - current);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxStep) {
    const float gap = distance(current, target);
    // The test for 0 matters when `maxStep` is negative, where the division would otherwise be 0 /
    // 0.
    return gap <= maxStep || gap == 0 ? target : current + (target - current) * (maxStep / gap);
}

// `remainder` takes off the nearest whole number of turns: from 350 to 10 is -340, which becomes
// 20.
float angleDifference(float from, float to) { return std::remainder(to - from, 360.0f); }

float smoothingShare(float rate, float deltaTime) { return deltaTime > 0 ? 1 - std::exp(-rate * deltaTime) : 0; }

// Solves 1 - e^(-rate / 60) = share: a share of 0.5 gives about 41.6. A share of 1 gives an
// infinite rate, which `smoothingShare` turns back into 1.
float rateOfShareAt60(float share) { return -60 * std::log(1 - clamp01(share)); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) return current;
    // The exact solution of the spring, so the path is the same at any frame rate.
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const float error = current - target;
    const float drift = (velocity + stiffness * error) * deltaTime;
    // With a smooth time of 1, an error of 1, no velocity and a step of 0.5, stiffness is 2, drift
    // is 1 and decay is 0.368, so the new error is 0.736.
    const float newError = (error + drift) * decay;
    // A change of sign means the step went past the target, so it stops there.
    if (error * newError < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - stiffness * drift) * decay;
    return target + newError;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The target is restated next to `current`: 350 to 10 aims for 370, so the result may leave
    // 0..360.
    return smoothDamp(current, current + angleDifference(current, target), velocity, smoothTime, deltaTime);
}

Quat fromEuler(const Vec3& angles) {
    return fromYaw(angles.y) * glm::angleAxis(radians(angles.x), axis::right) *
           glm::angleAxis(radians(angles.z), axis::forward);
}

Vec3 toEuler(const Quat& rotation) {
    const glm::mat3 basis = glm::mat3_cast(rotation);
    const Vec3 right = basis[0], up = basis[1], forward = basis[2];
    // The cosine of the pitch. It scales both arguments of the yaw's and the roll's `atan2`, which
    // say nothing once it nears 0.
    const float level = std::hypot(forward.x, forward.z);
    Vec3 angles{std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(right.y, up.y)};
    // Looking straight up or down, yaw and roll are the same turn: call it all yaw.
    if (level < 1e-4f) angles = {angles.x, std::atan2(-right.z, right.x), 0};
    angles = degrees(angles);
    // -90 becomes 270, but a rounding error just below 0 becomes 0 instead of nearly 360.
    for (int i = 0; i < 3; ++i) angles[i] = angles[i] < -1e-4f ? angles[i] + 360 : std::max(angles[i], 0.0f);
    return angles;
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = normalized(forward);
    if (isZero(z)) return noRotation;
    Vec3 x = normalized(cross(up, z));
    // `up` lies along `forward` here, so their cross product has no direction. The factor `z.y`
    // keeps x pointing right both straight up and straight down.
    if (isZero(x)) x = normalized(cross(z, std::abs(z.y) > 0.9f ? axis::forward * z.y : axis::up));
    return glm::normalize(glm::quat_cast(glm::mat3(x, cross(z, x), z)));
}

// Works for vectors of any length and stays accurate near 0 and 180, where an arc cosine does not.
float angleBetween(const Vec3& a, const Vec3& b) { return degrees(std::atan2(length(cross(a, b)), dot(a, b))); }

float angleBetween(const Quat& a, const Quat& b) {
    const Quat turn = glm::conjugate(a) * b;
    // Dropping the sign of w measures the shorter way, so the result is in 0..180.
    return degrees(2 * std::atan2(length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

} // namespace toehold
