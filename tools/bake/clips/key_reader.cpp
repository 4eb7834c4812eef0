/*
 * Turns one key or one named pose into a KeyPose. The reader starts from a named pose, mirrored or
 * not, or from nothing, and lays each bone that the source lists over it. Poses are looked up
 * among those already defined, so define must run before anything that refers to them.
 */
#include "clips/key_reader.h"

#include "core/fields.h"

namespace toehold::bake::clips {
namespace {

Vec3 mirroredAngles(const Vec3& angles) { return {angles.x, -angles.y, -angles.z}; }

// Scale and flare stay as they are, as neither has a side: Limb swings a positive flare outward on
// both.
KeyPose::Bone mirroredBone(KeyPose::Bone bone) {
    if (bone.turn) bone.turn = mirroredAngles(*bone.turn);
    if (bone.move) bone.move = mirrored(*bone.move);
    if (bone.grip) {
        bone.grip->position = mirrored(bone.grip->position);
        bone.grip->turn = mirroredAngles(bone.grip->turn);
        if (bone.grip->aim) bone.grip->aim = mirroredAngles(*bone.grip->aim);
    }
    return bone;
}

KeyPose::Bone boneOf(const Source& source) {
    KeyPose::Bone bone;
    if (source.isList()) {
        read(source, bone.turn);
        return bone;
    }
    Fields fields(source);
    fields("move", bone.move)("scale", bone.scale);
    using Space = Grip::Space;
    for (const auto& [name, space] : {std::pair{"at", Space::Root}, {"pin", Space::Clip}, {"reach", Space::Joint}}) {
        // The first of the three that is present wins, in the order at, pin, reach.
        if (bone.grip || !source.has(name)) continue;
        Grip& grip = bone.grip.emplace();
        grip.space = space;
        fields(name, grip.position)("aim", grip.aim)("turn", grip.turn)("flare", grip.flare);
    }
    // With a grip, "turn" has gone to the wrist or ankle instead.
    if (!bone.grip) fields("turn", bone.turn);
    fields.finish();
    return bone;
}

void overlay(KeyPose::Bone& bone, const KeyPose::Bone& changes) {
    if (changes.turn) bone.turn = changes.turn;
    if (changes.move) bone.move = changes.move;
    if (changes.scale) bone.scale = changes.scale;
    // Replaced whole: a new grip without a flare gets 0, not the flare of the pose beneath.
    if (changes.grip) bone.grip = changes.grip;
}

} // namespace

KeyPose KeyPose::mirrored() const {
    KeyPose other{.isWhole = isWhole};
    for (const auto& [name, bone] : bones) other.bones[oppositeName(name)] = mirroredBone(bone);
    return other;
}

void KeyReader::define(const std::string& name, const Source& source) { poses_[name] = read(source); }

const KeyPose& KeyReader::named(const Source& name) const {
    const auto found = poses_.find(name.text());
    if (found == poses_.end()) name.fail("no pose \"" + name.text() + "\" comes before this");
    return found->second;
}

KeyPose KeyReader::read(const Source& source, std::span<const std::string_view> otherMembers) const {
    KeyPose pose;
    if (source.has("pose")) pose = named(source.member("pose"));
    else if (source.has("mirror")) pose = named(source.member("mirror")).mirrored();
    // Set after the copy, which brings the named pose's own flag: false if that pose was built
    // from nothing.
    pose.isWhole = source.has("pose") || source.has("mirror");
    source.forEachMember([&](const std::string& name, const Source& value) {
        if (name != "pose" && name != "mirror" && std::ranges::count(otherMembers, name) == 0)
            readBone(name, value, pose);
    });
    return pose;
}

void KeyReader::readBone(const std::string& name, const Source& source, KeyPose& pose) const {
    const KeyPose::Bone bone = boneOf(source);
    const bool isProp = skeleton_.bones.empty();
    // The skeleton is asked first, so a bone whose own name ends in s is no pair. "Hands" gives
    // RightHand, and the opposite bone gets the mirrored values.
    const bool isPair = !isProp && skeleton_.find(name) == Skeleton::none && (name == "Feet" || name.ends_with('s'));
    const std::string own = !isPair ? name : name == "Feet" ? "RightFoot" : "Right" + name.substr(0, name.size() - 1);

    const int index = skeleton_.find(own);
    if (!isProp && index == Skeleton::none) source.fail("the skeleton has no such bone");
    const auto parentOf = [&](int child) { return child == Skeleton::none ? child : skeleton_.bones[child].parent; };
    // Limb turns the two bones above the end, so both must exist. A prop has no index here, and so
    // can't have a grip.
    if (bone.grip && parentOf(parentOf(index)) == Skeleton::none) source.fail("only the end of a limb can be placed");

    overlay(pose.bones[own], bone);
    if (isPair) overlay(pose.bones[oppositeName(own)], mirroredBone(bone));
}

} // namespace toehold::bake::clips
