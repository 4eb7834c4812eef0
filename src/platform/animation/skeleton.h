#pragma once

#include "core/math.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace toehold {

/// The bones of the shared skeleton, by the names that they have in skeletons/humanoid.json.
enum class HumanBone {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand
};

std::string_view nameOf(HumanBone bone);

/// "LeftWing" for "RightWing" and back; a name without a side stays as it is.
std::string oppositeName(std::string_view name);

/// A tree of joints at rest. Every bone's axes are the model's own at rest, so a bone is just a point, and one clip
/// fits every skeleton that uses the same names.
struct Skeleton {
    static constexpr int none = -1;

    struct Bone {
        std::string name;
        int parent = none; ///< always earlier in the list
        Vec3 position{0};  ///< in the model's space
    };

    std::vector<Bone> bones;

    /// Reads skeletons/<name>.json.
    static Skeleton load(const std::string& name);
    static Skeleton fromFile(const std::filesystem::path& file);

    int size() const { return static_cast<int>(bones.size()); }
    /// The index of a bone, or `none`.
    int find(std::string_view name) const;
    /// From the parent's joint to this one, at rest.
    Vec3 offsetOf(int bone) const;
};

} // namespace toehold
