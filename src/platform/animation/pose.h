#pragma once

#include "animation/skeleton.h"
#include "core/math.h"

#include <span>
#include <vector>

namespace toehold {

/// How far one bone is from its rest, in its parent's space.
struct BonePose {
    Quat rotation = noRotation;
    Vec3 offset{0};
    Vec3 scale{1};

    bool operator==(const BonePose&) const = default;
};

/// One entry for each bone of a skeleton.
using Pose = std::vector<BonePose>;

/// A place and a direction.
struct RigidPose {
    Vec3 position{0};
    Quat rotation = noRotation;

    Vec3 operator*(const Vec3& point) const { return position + rotation * point; }
    RigidPose operator*(const RigidPose& inner) const { return {*this * inner.position, rotation * inner.rotation}; }
    RigidPose inverse() const;
};

/// The same thing with left and right exchanged.
inline Vec3 mirrored(const Vec3& v) { return {-v.x, v.y, v.z}; }
inline Quat mirrored(const Quat& q) { return {q.w, q.x, -q.y, -q.z}; }
inline BonePose mirrored(const BonePose& p) { return {mirrored(p.rotation), mirrored(p.offset), p.scale}; }
inline RigidPose mirrored(const RigidPose& p) { return {mirrored(p.position), mirrored(p.rotation)}; }

BonePose mix(const BonePose& from, const BonePose& to, float share);
RigidPose mix(const RigidPose& from, const RigidPose& to, float share);

/// Where a posed bone is in the model's space. Scale is for show, and is left out.
RigidPose placementOf(const Skeleton& skeleton, std::span<const BonePose> pose, int bone);

/// Turns a bone to a rotation given in the model's space.
void orient(const Skeleton& skeleton, std::span<BonePose> pose, int bone, const Quat& rotation);

/// Bends the two bones above `end` so that it reaches `target`, or points at it if it is too far. The limb goes on
/// bending the way it already does (a straight one toward `bendHint`), and `end` keeps its direction.
void reach(const Skeleton& skeleton, std::span<BonePose> pose, int end, const Vec3& target, const Vec3& bendHint);

/// Turns a hand from its rest to having its fingers along +z and its palm down.
Quat levelHand(bool left);

/// The shortest turn from one unit vector to another.
Quat arcBetween(const Vec3& from, const Vec3& to);

/// Where the joint between two bones lies when they span `base` to `target` and bend toward `bend`.
Vec3 middleJoint(const Vec3& base, const Vec3& target, float upperLength, float lowerLength, const Vec3& bend);

} // namespace toehold
