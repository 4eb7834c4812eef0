/*
 * Builds a skeleton from a JSON document and answers questions about it by bone name or index.
 * Loading checks each bone against those already read, so the finished list has its root at index
 * 0 and each parent ahead of its children. Lookups by name use the same search that loading uses
 * to resolve parents.
 */
#include "animation/skeleton.h"

#include "core/document.h"

#include <algorithm>

namespace toehold {

std::string_view nameOf(HumanBone bone) {
    // Indexed by the enumerator's value, so the order must match HumanBone exactly; a bone added
    // to one goes in the same place in the other.
    static constexpr std::array names{"Hips",         "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
                                      "LeftFoot",     "RightFoot",     "Spine",         "Chest",        "Neck",
                                      "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm",
                                      "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand"};
    return names[static_cast<std::size_t>(bone)];
}

std::string oppositeName(std::string_view name) {
    using namespace std::literals;
    for (const auto& [side, other] : {std::pair{"Left"sv, "Right"sv}, std::pair{"Right"sv, "Left"sv}})
        if (name.starts_with(side)) return std::string(other).append(name.substr(side.size()));
    return std::string(name);
}

Skeleton Skeleton::load(const std::string& name) { return fromFile(assetPath("skeletons/" + name + ".json")); }

Skeleton Skeleton::fromFile(const std::filesystem::path& file) {
    const Document document = Document::load(file);
    const Source list = document.root().member("bones");
    Skeleton skeleton;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Bone bone;
        std::string parent;
        Fields(list[i]).required("name", bone.name).required("at", bone.position)("parent", parent).finish();
        // Searches only the bones read so far, so a parent listed later comes out as none, just
        // like one left out, and is refused below for every bone but the first.
        bone.parent = skeleton.find(parent);
        if (bone.name.empty() || skeleton.find(bone.name) != none) list[i].fail("each bone needs a name of its own");
        if ((bone.parent == none) != (i == 0))
            list[i].fail("each bone but the first needs an earlier one as its parent");
        skeleton.bones.push_back(std::move(bone));
    }
    if (skeleton.bones.empty()) list.fail("there are no bones");
    return skeleton;
}

int Skeleton::find(std::string_view name) const {
    const auto found = std::ranges::find(bones, name, &Bone::name);
    return found == bones.end() ? none : static_cast<int>(found - bones.begin());
}

// Both positions are in the model's space, so their difference needs no rotation. The root's
// offset is its own position. The index must be valid; none isn't accepted.
Vec3 Skeleton::offsetOf(int bone) const {
    const int parent = bones[bone].parent;
    return bones[bone].position - (parent == none ? Vec3(0) : bones[parent].position);
}

} // namespace toehold
