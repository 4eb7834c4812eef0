#pragma once

#include "animation/state_machine.h"
#include "core/handle.h"
#include "core/transform.h"

#include <unordered_map>

namespace toehold {

class Object;

/// What an animator moves: a skeleton in a pose, and the objects that are named after its bones.
class Rig {
public:
    /// The name by which a prop's clips move the animator's own object.
    static constexpr std::string_view self = "Self";

    /// The controller and the avatar must outlive the binding; either may be null.
    void bind(Object& owner, const AnimatorController* controller, const Skeleton* avatar);

    const Skeleton& skeleton() const { return *skeleton_; }
    Pose& pose() { return pose_; }
    const Pose& pose() const { return pose_; }
    /// In the model's space; the origin for a bone that the skeleton lacks.
    RigidPose placement(HumanBone bone) const { return placementOf(*skeleton_, pose_, indexOf(bone)); }
    int indexOf(HumanBone bone) const { return skeleton_->find(nameOf(bone)); }

    /// Blends the clips as they are at the end of their shares.
    void sample(std::span<const ClipShare> shares, Pose& pose);
    /// Puts the objects where their bones are.
    void moveObjects(const Object& owner);
    /// The pose in which the bones are where their objects are.
    Pose poseOfObjects(const Object& owner) const;
    /// See Animator::skin.
    void skin(const Pose& pose, const Skeleton& model, std::vector<Mat4>& matrices) const;

private:
    struct BoneObject {
        Handle<Object> object;
        Transform rest; ///< local
        BonePose shown;
    };

    /// For each bone, the clip's track that moves it, or null.
    const std::vector<const Clip::Track*>& tracksOf(const Clip& clip);
    void show(BoneObject& prop, const BonePose& pose);

    static inline const Skeleton noBones_;

    const Skeleton* skeleton_ = &noBones_;
    bool isProp_ = false;
    float offsetScale_ = 1; ///< a taller avatar bobs and crouches further
    Pose pose_;
    std::vector<int> opposites_;
    std::vector<BoneObject> objects_;
    std::unordered_map<const Clip*, std::vector<const Clip::Track*>> tracks_;
};

} // namespace toehold
