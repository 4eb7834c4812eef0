/*
 * Connects animation clips to a skeleton and to the objects that follow its bones. bind() chooses
 * the skeleton and builds lists that run parallel to its bones, so it has to come before the rest.
 * sample() blends clips into a pose, moveObjects() applies the rig's own pose to the objects,
 * poseOfObjects() reads one back from them, and skin() turns a pose into matrices for a model.
 */
#include "animation/rig.h"

#include "scene/component.h"

#include <algorithm>

namespace toehold {
namespace {

/// How much higher one skeleton carries its first bone than another.
float heightRatio(const Skeleton& of, const Skeleton& to) {
    const bool comparable = of.size() > 0 && to.size() > 0 && to.bones.front().position.y > 0;
    return comparable ? of.bones.front().position.y / to.bones.front().position.y : 1;
}

} // namespace

void Rig::bind(Object& owner, const AnimatorController* controller, const Skeleton* avatar) {
    // Old props return to rest while their list still exists. If the same object is bound again,
    // the rest recorded below is then its true one and not its last pose.
    for (BoneObject& prop : objects_)
        if (isProp_) show(prop, {});

    isProp_ = controller && controller->movesObjects;
    skeleton_ = avatar && !isProp_ ? avatar : controller ? &controller->skeleton : &noBones_;
    offsetScale_ = controller ? heightRatio(*skeleton_, controller->skeleton) : 1;
    pose_.assign(skeleton_->bones.size(), {});
    tracks_.clear();
    opposites_.clear();
    objects_.clear();
    for (const Skeleton::Bone& bone : skeleton_->bones) {
        const int opposite = skeleton_->find(oppositeName(bone.name));
        // A bone without a counterpart is its own opposite; the list's size is the index about to
        // be filled.
        opposites_.push_back(opposite == Skeleton::none ? static_cast<int>(opposites_.size()) : opposite);
        const Handle<Object> object = bone.name == self ? Handle(&owner) : owner.find(bone.name);
        objects_.push_back({object, object ? object->localTransform() : Transform{}, {}});
    }
}

const std::vector<const Clip::Track*>& Rig::tracksOf(const Clip& clip) {
    // Filled once for each clip, with null for bones that it does not move. The cache is keyed by
    // address and points into the clip, so a clip must stay in place while it is bound.
    const auto [entry, isNew] = tracks_.try_emplace(&clip, pose_.size(), nullptr);
    if (isNew)
        for (const Clip::Track& track : clip.tracks)
            if (const int bone = skeleton_->find(track.name); bone != Skeleton::none) entry->second[bone] = &track;
    return entry->second;
}

void Rig::sample(std::span<const ClipShare> shares, Pose& pose) {
    pose.assign(pose_.size(), {});
    float blended = 1; // what no clip claims goes to the rest pose
    for (const ClipShare& share : shares) blended -= share.weight;
    blended = std::max(blended, 0.f);

    for (const ClipShare& share : shares) {
        blended += share.weight;
        const std::vector<const Clip::Track*>& tracks = tracksOf(*share.clip);
        for (std::size_t bone = 0; bone < pose.size(); ++bone) {
            const Clip::Track* track = tracks[share.mirror ? opposites_[bone] : bone];
            BonePose sampled = track ? share.clip->sample(*track, share.to) : BonePose{};
            sampled.offset *= offsetScale_;
            // Dividing by the running total leaves every clip its own weight. With 0.25 and 0.5,
            // rest starts at 0.25; the first clip mixes in at 0.25 / 0.5, the second at 0.5 / 1,
            // leaving shares of 0.25, 0.25 and 0.5.
            pose[bone] = mix(pose[bone], share.mirror ? mirrored(sampled) : sampled, share.weight / blended);
        }
    }
}

void Rig::moveObjects(const Object& owner) {
    for (int bone = 0; bone < skeleton_->size(); ++bone) {
        if (isProp_) {
            show(objects_[bone], pose_[bone]);
        } else if (Object* rider = objects_[bone].object) {
            const RigidPose place = placementOf(*skeleton_, pose_, bone);
            // A character's riders are placed in the world from the owner, whatever they are
            // attached to.
            rider->setPose(owner.transform().apply(place.position), owner.rotation() * place.rotation);
        }
    }
}

void Rig::show(BoneObject& prop, const BonePose& pose) {
    // An unchanged pose is not written again, which leaves the object alone until its animation
    // moves it.
    if (!prop.object || pose == prop.shown) return;
    prop.shown = pose;
    prop.object->setLocalTransform(prop.rest * Transform{pose.offset, pose.rotation, pose.scale});
}

Pose Rig::poseOfObjects(const Object& owner) const {
    Pose pose = pose_;
    for (int bone = 0; bone < skeleton_->size(); ++bone) {
        if (!objects_[bone].object) continue;
        const Transform place = objects_[bone].object->transform().relativeTo(owner.transform());
        // Uses the pose being built, so parents must already hold their new values.
        const RigidPose parent = placementOf(*skeleton_, pose, skeleton_->bones[bone].parent);
        const RigidPose local = parent.inverse() * RigidPose{place.position, place.rotation};
        pose[bone] = {local.rotation, local.position - skeleton_->offsetOf(bone)};
    }
    return pose;
}

void Rig::skin(const Pose& pose, const Skeleton& model, std::vector<Mat4>& matrices) const {
    // Built on the model's own joints, so a body of other proportions than the avatar's stays in one piece.
    const float offsetScale = heightRatio(model, *skeleton_);
    matrices.resize(model.bones.size());
    for (int bone = 0; bone < model.size(); ++bone) {
        const auto& [name, parent, joint] = model.bones[bone];
        // Tries the same index before searching by name. A bone that the rig lacks stays at rest
        // and follows its parent.
        const int own = bone < skeleton_->size() && skeleton_->bones[bone].name == name ? bone : skeleton_->find(name);
        const BonePose local = own == Skeleton::none ? BonePose{} : pose[own];
        // Turns and scales about the joint instead of the model's origin; without either, the
        // shift is just the offset.
        const Vec3 shift = joint + local.offset * offsetScale - local.rotation * (local.scale * joint);
        const Mat4 aboutJoint = Transform{shift, local.rotation, local.scale}.matrix();
        matrices[bone] = parent == Skeleton::none ? aboutJoint : matrices[parent] * aboutJoint;
    }
}

} // namespace toehold
