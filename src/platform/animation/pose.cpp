/*
 * Does the geometry of posed skeletons: blending poses, finding where a bone ends up, and bending
 * limbs toward a target. Poses hold values relative to the parent, so work in the model's space
 * goes through placementOf() to read and orient() to write back. reach() builds on both, with
 * middleJoint() choosing where the elbow or knee goes.
 */
#include "animation/pose.h"

#include <algorithm>
#include <cmath>

namespace toehold {
namespace {

Vec3 unitOr(const Vec3& vector, const Vec3& fallback) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : fallback;
}

// A direction along x has no usable cross product with x, and gets z instead.
Vec3 anyPerpendicular(const Vec3& direction) { return unitOr(glm::cross(direction, Vec3(1, 0, 0)), Vec3(0, 0, 1)); }

/// Swings a bone about its joint so that its descendant `tip` lies toward `target`.
void swing(const Skeleton& skeleton, std::span<BonePose> pose, int bone, int tip, const Vec3& target) {
    const RigidPose joint = placementOf(skeleton, pose, bone);
    const Vec3 from = unitOr(placementOf(skeleton, pose, tip).position - joint.position, Vec3(0, -1, 0));
    // The extra turn is in the model's space, so it goes to the left of the present rotation.
    orient(skeleton, pose, bone, arcBetween(from, unitOr(target - joint.position, from)) * joint.rotation);
}

} // namespace

RigidPose RigidPose::inverse() const {
    const Quat back = glm::conjugate(rotation);
    return {back * -position, back};
}

BonePose mix(const BonePose& from, const BonePose& to, float share) {
    return {blend(from.rotation, to.rotation, share), glm::mix(from.offset, to.offset, share),
            glm::mix(from.scale, to.scale, share)};
}

RigidPose mix(const RigidPose& from, const RigidPose& to, float share) {
    return {glm::mix(from.position, to.position, share), blend(from.rotation, to.rotation, share)};
}

RigidPose placementOf(const Skeleton& skeleton, std::span<const BonePose> pose, int bone) {
    RigidPose placement;
    // Each parent is applied from the left on the way to the root. For no bone the result is the
    // identity, which orient() relies on for roots.
    for (int i = bone; i != Skeleton::none; i = skeleton.bones[i].parent)
        placement = RigidPose{skeleton.offsetOf(i) + pose[i].offset, pose[i].rotation} * placement;
    return placement;
}

void orient(const Skeleton& skeleton, std::span<BonePose> pose, int bone, const Quat& rotation) {
    const Quat parent = placementOf(skeleton, pose, skeleton.bones[bone].parent).rotation;
    pose[bone].rotation = glm::normalize(glm::conjugate(parent) * rotation);
}

Quat levelHand(bool left) {
    // The columns show where x, y and z go: -y, along the hanging fingers, turns to +z, and -x
    // turns to -y.
    const Quat right = glm::quat_cast(glm::mat3(Vec3(0, 1, 0), Vec3(0, 0, -1), Vec3(-1, 0, 0)));
    return left ? mirrored(right) : right;
}

Quat arcBetween(const Vec3& from, const Vec3& to) {
    // Adding 1 to the cosine yields the half angle once normalized: from x to y it is (1, 0, 0,
    // 1), a quarter turn about z. Opposite vectors leave no axis, so any perpendicular one serves
    // for the half turn.
    const float w = 1 + glm::dot(from, to);
    return w < 1e-6f ? Quat(0, anyPerpendicular(from)) : glm::normalize(Quat(w, glm::cross(from, to)));
}

Vec3 middleJoint(const Vec3& base, const Vec3& target, float upperLength, float lowerLength, const Vec3& bend) {
    const Vec3 along = unitOr(target - base, Vec3(0, -1, 0));
    const Vec3 aside = unitOr(bend - along * glm::dot(bend, along), anyPerpendicular(along));
    const float span =
        std::clamp(glm::distance(base, target), std::abs(upperLength - lowerLength) + 1e-4f, upperLength + lowerLength);
    // By the law of cosines, lengths 3 and 4 across a span of 5 give (9 - 16 + 25) / 10 = 1.8
    // ahead and 2.4 aside.
    const float ahead = (upperLength * upperLength - lowerLength * lowerLength + span * span) / (2 * span);
    return base + along * ahead + aside * std::sqrt(std::max(0.f, upperLength * upperLength - ahead * ahead));
}

void reach(const Skeleton& skeleton, std::span<BonePose> pose, int end, const Vec3& target, const Vec3& bendHint) {
    const int lower = skeleton.bones[end].parent;
    const int upper = skeleton.bones[lower].parent;
    const RigidPose base = placementOf(skeleton, pose, upper);
    const Vec3 middle = placementOf(skeleton, pose, lower).position;
    const RigidPose tip = placementOf(skeleton, pose, end);

    // Carry the present bend along to the new direction, so that an elbow never flips.
    const Vec3 along = unitOr(tip.position - base.position, Vec3(0, -1, 0));
    const Vec3 aside = middle - base.position - along * glm::dot(middle - base.position, along);
    // The hint, given in the upper bone's space, weighs so little that it decides only when the
    // limb is nearly straight.
    const Vec3 bend =
        arcBetween(along, unitOr(target - base.position, along)) * (aside + base.rotation * bendHint * 0.01f);

    swing(skeleton, pose, upper, lower,
          middleJoint(base.position, target, glm::distance(base.position, middle), glm::distance(middle, tip.position),
                      bend));
    swing(skeleton, pose, lower, end, target);
    // Both swings carried the end along, so it gets back the rotation saved before them.
    orient(skeleton, pose, end, tip.rotation);
}

} // namespace toehold
