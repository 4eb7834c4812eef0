#pragma once

#include "animation/clip.h"
#include "clips/keyframes.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace toehold::bake::clips {

/// Where the end of an arm or a leg goes.
struct Grip {
    enum class Space {
        Root,  ///< "at": travels with the character
        Clip,  ///< "pin": stays where it is while the character moves
        Joint, ///< "reach": measured from the shoulder or the hip, and turns with the body
    };

    Space space = Space::Root;
    Vec3 position{0};
    std::optional<Vec3> aim; ///< Euler degrees, in the same space
    Vec3 turn{0};            ///< Euler degrees at the wrist or ankle, used where there is no aim
    float flare = 0;         ///< degrees by which the elbow or knee swings outward
};

/// The keys of one bone, in order of time.
struct BoneKeys {
    std::vector<Key<Vec3>> turn; ///< Euler degrees
    std::vector<Key<Vec3>> move;
    std::vector<Key<Vec3>> scale;
    std::vector<Key<Grip>> grip;
};

/// A clip as its author keyed it; docs/animation.md describes the file.
struct ClipSource {
    std::string name;
    float length = 0; ///< seconds
    bool loops = false;
    bool alternates = false; ///< each key comes again, mirrored, half a lap on
    int laps = 1;            ///< how often a loop's keys play in the baked clip
    Vec3 travel{0};          ///< metres per second, on top of the root's keys
    bool inPlace = false;    ///< the travel only drags the pins along, and is no root motion
    std::vector<Key<Vec3>> root;
    std::vector<Key<Vec3>> rootTurn;
    std::map<std::string, BoneKeys> bones;
    std::map<std::string, std::vector<Key<Vec3>>> curves; ///< the value is x
    std::vector<Clip::Event> events;
};

struct ClipSetSource {
    Skeleton skeleton; ///< for props, a flat list of the objects that the clips move
    std::vector<ClipSource> clips;
};

/// Reads `name`.json from the folder of clip sources, and finds skeletons in the folder beside that.
ClipSetSource readClipSource(const std::filesystem::path& folder, const std::string& name);

} // namespace toehold::bake::clips
