#pragma once

#include "clips/clip_source.h"
#include "core/source.h"

namespace toehold::bake::clips {

/// What one key, or one named pose, says.
struct KeyPose {
    struct Bone {
        std::optional<Vec3> turn;
        std::optional<Vec3> move;
        std::optional<Vec3> scale;
        std::optional<Grip> grip;
    };

    std::map<std::string, Bone> bones;
    /// It started from a named pose, so the bones that it leaves out are at rest, not merely unkeyed.
    bool isWhole = false;

    KeyPose mirrored() const;
};

/// Reads poses for a skeleton, and remembers the named ones. Without bones, any name will do.
class KeyReader {
public:
    explicit KeyReader(const Skeleton& skeleton) : skeleton_(skeleton) {}

    void define(const std::string& name, const Source& source);
    /// Every member but "pose", "mirror" and `otherMembers` is a bone.
    KeyPose read(const Source& source, std::span<const std::string_view> otherMembers = {}) const;

private:
    const KeyPose& named(const Source& name) const;
    void readBone(const std::string& name, const Source& source, KeyPose& pose) const;

    const Skeleton& skeleton_;
    std::map<std::string, KeyPose> poses_;
};

} // namespace toehold::bake::clips
