#pragma once

#include "animation/pose.h"

#include <filesystem>
#include <string>
#include <vector>

namespace toehold {

/// A movement, as evenly spaced frames from its start to its end inclusive. Times are normalized: 1 is the end, and a
/// looping clip goes on beyond it, in both directions.
struct Clip {
    /// Moves the bone, or the object, of that name.
    struct Track {
        std::string name;
        std::vector<BonePose> frames;
    };

    /// A number that the game reads as the animator's float of that name.
    struct Curve {
        std::string name;
        std::vector<float> frames;
    };

    /// A message to the animator's object.
    struct Event {
        std::string name;
        float time = 0;
    };

    std::string name;
    float length = 1; ///< seconds
    bool loops = false;
    std::vector<Track> tracks;
    std::vector<RigidPose> root; ///< where the clip carries the character; empty if it stays in place
    std::vector<Curve> curves;
    std::vector<Event> events;

    BonePose sample(const Track& track, float time) const;
    float sample(const Curve& curve, float time) const;
    /// How the root moves between two times, as seen from where it is at the first.
    RigidPose rootMotion(float from, float to) const;
    /// Whether playing from `from` (included) to `to` passes the event.
    bool passes(const Event& event, float from, float to) const;
};

/// The clips of one file.
struct ClipSet {
    std::vector<Clip> clips;

    /// Reads clips/<name>.glb.
    static ClipSet load(const std::string& name);

    const Clip* find(std::string_view name) const;
};

/// The skeleton must have a bone for every track.
void writeClips(const std::vector<Clip>& clips, const Skeleton& skeleton, const std::filesystem::path& file);

} // namespace toehold
