#pragma once

#include "playtest/playtest.h"

namespace toehold::playtest {

/// What a player can see of their character at the end of a frame.
struct Sample {
    double time = 0; ///< game time
    Vec3 position{0}, velocity{0};
    bool grounded = false;
    bool hanging = false; ///< from a ledge, ready for the next move
    std::string ability;
    float heading = 0; ///< the character's yaw, degrees
    float look = 0;    ///< the camera target's yaw, degrees
    Vec3 leftFoot{0}, rightFoot{0};
    float clipTime = 0;  ///< seconds that the animator's state has played, or the one that it fades to
    float clipShare = 0; ///< the same as a share of its clip's length
};

/// Records a sample now and after every frame from then on, for as long as it lives.
class Track : public Tracked {
public:
    explicit Track(Playtest& test);

    const std::vector<Sample>& samples() const { return samples_; }
    const Sample& latest() const { return samples_.back(); }
    size_t size() const { return samples_.size(); }

    /// The first moment from sample `from` on at which `value` has come up to `level`, found between the two frames
    /// on either side of it as if the value went on evenly. None when it never does.
    std::optional<Sample> reaches(const std::function<float(const Sample&)>& value, float level, size_t from = 0) const;
    /// The first sample from `from` on for which the condition holds, or the size when none does.
    size_t find(const std::function<bool(const Sample&)>& condition, size_t from = 0) const;
    /// Degrees that the camera turned from sample `from` on, counting whole turns.
    float lookTurned(size_t from) const;

private:
    std::vector<Sample> samples_;
};

/// Where a flight seen at sample `air` meets the level of `ground`: `later` where it comes down, or else where it went
/// up, as if nothing but gravity had acted in between.
Vec3 groundCrossing(const Sample& air, float ground, float gravity, bool later = true);

} // namespace toehold::playtest
