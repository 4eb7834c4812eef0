/*
 * Solves a limb of two bones for a hand or foot that is keyed in space. For a given time it blends
 * the keys into a target and a rotation, places the elbow or knee between the upper joint and that
 * target, and turns the three bones to fit. The work is done in the model's space, except that
 * target points are blended in the clip's.
 */
#include "clips/limb.h"

#include <cmath>

namespace toehold::bake::clips {
namespace {

constexpr float toeReach = 1.5f; ///< from the ankle to the ball of the foot, in ankle heights

/// The rotation whose z axis is `along` and whose x axis lies as near to `hinge` as it can.
Quat frameOf(const Vec3& along, const Vec3& hinge) {
    const Vec3 z = glm::normalize(along);
    const Vec3 y = glm::normalize(glm::cross(z, hinge));
    return glm::quat_cast(glm::mat3(glm::cross(y, z), y, z));
}

} // namespace

// The end bone needs a parent and a grandparent, which KeyReader checks. lower_ must stay declared
// before upper_, because upper_ is looked up through it.
Limb::Limb(const Skeleton& skeleton, int end, std::vector<Key<Grip>> keys)
    : skeleton_(skeleton), keys_(std::move(keys)), end_(end), lower_(skeleton.bones[end].parent),
      upper_(skeleton.bones[lower_].parent), isArm_(skeleton.bones[end].name.ends_with("Hand")),
      isLeft_(skeleton.bones[end].position.x < 0) {}

float Limb::pose(Pose& pose, float time, const RigidPose& root) const {
    // Position of the upper joint but rotation of its parent, so that a reach turns with the body
    // and not with the limb itself.
    const RigidPose joint{placementOf(skeleton_, pose, upper_).position,
                          placementOf(skeleton_, pose, skeleton_.bones[upper_].parent).rotation};
    const Vec4 keyed = targetAt(time, joint, root);
    // The forearm's rotation isn't known yet, and joint.rotation takes its place. The target is
    // the same either way: only an arm without an aim uses the forearm, and soleToAnkle is zero
    // for arms.
    const Vec3 target = Vec3(keyed) + soleToAnkle(rotationAt(time, joint.rotation, joint, root));

    const Vec3 upperBone = skeleton_.offsetOf(lower_);
    const Vec3 lowerBone = skeleton_.offsetOf(end_);
    const Vec3 restAlong = glm::normalize(upperBone + lowerBone);
    const Vec3 restHinge = glm::cross(restAlong, bendDirection(restAlong, 0));
    const Vec3 along = glm::normalize(target - joint.position);
    const Vec3 bend = joint.rotation * bendDirection(glm::conjugate(joint.rotation) * along, keyed.w);
    const Vec3 hinge = glm::cross(along, bend);
    const Vec3 middle = middleJoint(joint.position, target, glm::length(upperBone), glm::length(lowerBone), bend);

    // Undoing the rest frame first leaves just the turn from the bone's rest direction to its new
    // one.
    const Quat lowerRotation = frameOf(target - middle, hinge) * glm::conjugate(frameOf(lowerBone, restHinge));
    orient(skeleton_, pose, upper_,
           frameOf(middle - joint.position, hinge) * glm::conjugate(frameOf(upperBone, restHinge)));
    orient(skeleton_, pose, lower_, lowerRotation);
    orient(skeleton_, pose, end_, rotationAt(time, lowerRotation, joint, root));
    return isHeldAt(time) ? glm::distance(placementOf(skeleton_, pose, end_).position, target) : 0;
}

Vec4 Limb::targetAt(float time, const RigidPose& joint, const RigidPose& root) const {
    // Interpolated in the clip's space, where a pin is the same point from frame to frame.
    std::vector<Key<Vec4>> points;
    for (const auto& [keyTime, grip, ease] : keys_) {
        Vec3 point = grip.position;
        // A reach names the ankle itself, so the offset that pose adds later is taken off here.
        if (grip.space == Grip::Space::Joint)
            point = joint * point - soleToAnkle(rotationOf(grip, joint.rotation, joint, root));
        points.push_back({keyTime, Vec4(grip.space == Grip::Space::Clip ? point : root * point, grip.flare), ease});
    }
    const Vec4 point = interpolate(points, time);
    return {root.inverse() * Vec3(point), point.w};
}

Quat Limb::rotationAt(float time, const Quat& forearm, const RigidPose& joint, const RigidPose& root) const {
    std::vector<Key<Vec4>> rotations;
    for (const auto& [keyTime, grip, ease] : keys_) {
        const Quat q = rotationOf(grip, forearm, joint, root);
        const Vec4 value(q.x, q.y, q.z, q.w);
        // q and -q are the same rotation; keeping neighbours on one side makes the blend take the
        // short way.
        const bool farSide = !rotations.empty() && glm::dot(rotations.back().value, value) < 0;
        rotations.push_back({keyTime, farSide ? -value : value, ease});
    }
    const Vec4 q = interpolate(rotations, time);
    return glm::normalize(Quat(q.w, q.x, q.y, q.z));
}

Quat Limb::rotationOf(const Grip& grip, const Quat& forearm, const RigidPose& joint, const RigidPose& root) const {
    if (isArm_ && !grip.aim) return forearm * fromEuler(grip.turn);
    const Quat aimed = fromEuler(grip.aim.value_or(grip.turn)) * (isArm_ ? levelHand(isLeft_) : noRotation);
    switch (grip.space) {
    case Grip::Space::Clip: return glm::conjugate(root.rotation) * aimed;
    case Grip::Space::Joint: return joint.rotation * aimed;
    default: return aimed;
    }
}

Vec3 Limb::soleToAnkle(const Quat& rotation) const {
    if (isArm_) return Vec3(0);
    const float height = skeleton_.bones[end_].position.y;
    // Once the toes point down, the foot turns about its ball instead of the point below the
    // ankle: at an ankle height of 0.08 the ball lies 0.12 ahead.
    const float toes = (rotation * axis::forward).y < 0 ? height * toeReach : 0;
    return glm::cross(rotation * axis::right, axis::up) * toes + rotation * Vec3(0, height, -toes);
}

Vec3 Limb::bendDirection(const Vec3& along, float flare) const {
    // Knees and elbows are hinges about x. A limb held straight out sideways has none to go by: elbows then hang.
    const float sense = isArm_ ? -1 : 1;
    const Vec3 lean = glm::cross(along, axis::right) * sense + (isArm_ ? -axis::up : axis::forward) * std::abs(along.x);
    // Made square to the limb, so that bend and outward span the circle on which the elbow or knee
    // can swing.
    const Vec3 bend = glm::normalize(lean - along * glm::dot(lean, along));
    const Vec3 outward = glm::cross(bend, along) * (isLeft_ ? -sense : sense);
    return bend * std::cos(glm::radians(flare)) + outward * std::sin(glm::radians(flare));
}

// Before the first key and after the last, from and to are the same key, so the end counts as held
// there unless that key is a reach. There must be at least one key.
bool Limb::isHeldAt(float time) const {
    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key<Grip>::time);
    const Grip& from = (next == keys_.begin() ? next : next - 1)->value;
    const Grip& to = (next == keys_.end() ? next - 1 : next)->value;
    return from.space != Grip::Space::Joint && from.space == to.space && from.position == to.position;
}

} // namespace toehold::bake::clips
