#pragma once

#include "clips/clip_source.h"

namespace toehold::bake::clips {

/// Poses an arm or a leg from the keys of its hand or foot.
class Limb {
public:
    Limb(const Skeleton& skeleton, int end, std::vector<Key<Grip>> keys);

    /// Returns by how many metres the limb is too short for a place where it is meant to stay.
    float pose(Pose& pose, float time, const RigidPose& root) const;

private:
    /// The rotation that a grip asks of the end bone, in the model's space.
    Quat rotationOf(const Grip& grip, const Quat& forearm, const RigidPose& joint, const RigidPose& root) const;
    /// From the point that a key gives to the joint: a foot is placed by its sole, and rolls over its toes.
    Vec3 soleToAnkle(const Quat& rotation) const;
    Vec4 targetAt(float time, const RigidPose& joint, const RigidPose& root) const;
    Quat rotationAt(float time, const Quat& forearm, const RigidPose& joint, const RigidPose& root) const;
    Vec3 bendDirection(const Vec3& along, float flare) const;
    bool isHeldAt(float time) const;

    const Skeleton& skeleton_;
    std::vector<Key<Grip>> keys_;
    int end_;
    int lower_;
    int upper_;
    bool isArm_;
    bool isLeft_;
};

} // namespace toehold::bake::clips
