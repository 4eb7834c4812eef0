#pragma once

#include <cstdint>
#include <optional>

#include "core/math.h"

namespace toehold::Pellor::Components {

/// What a walking call asks of the speed.
struct Goal {
    float target = 0; ///< m/s at full tilt; 0 with the stick at rest
    float tilt = 0;   ///< of the stick, at most 1

    float speed() const { return target * tilt; }
    bool operator==(const Goal&) const = default;
};

/// Where easing the speed for a while leaves it.
struct Stretch {
    float speed = 0;  ///< m/s, at its end
    float ground = 0; ///< m covered
};

/// A walk's level speed, which follows one smooth curve in time; each step moves the body by the ground that the
/// curve covers in it, so that a walk is the same at any frame rate. A mover steps it in whatever carries the body:
/// the physics steps, or the frames. While it runs, the walk alone sets the body's level velocity. It runs from a
/// walking call through the steps of the next frame, and anything else that sets the velocity interrupts it.
class Walk {
public:
    /// A move that ended, and left the body flying on at its velocity.
    struct Handover {
        float time = 0; ///< of the physics
        std::uint64_t frame = 0;
        Vec3 velocity{0}; ///< level
    };

    /// `speedChangeRate` is the share of the way, in sixtieths, that the speed goes in a sixtieth of a second.
    explicit Walk(const float& speedChangeRate) : speedChangeRate_(speedChangeRate) {}

    /// The curve: from `speed`, toward `goal`, for `seconds`. Within 0.1 m/s of the goal's full speed, the speed is
    /// taken at once, at the stick's tilt.
    Stretch ease(float speed, Goal goal, float seconds) const;

    /// A walking call, from the body's level speed `present`. A new goal is followed from the moment of the call, which
    /// lies `lead` seconds before the end of the next step, and from half a sixtieth of a second into its curve: that
    /// covers the ground of speeds that change once a sixtieth and are kept through the next. Returns the move that
    /// this walk takes over, if it starts right after one that the body still flies on from.
    std::optional<Handover> start(Goal goal, float present, float lead, Vec3 flown);
    /// Eases the speed through a step of `seconds`, from the level speed `present` that the body has, and returns the
    /// level speed for it; nothing when no walk asked for this frame.
    std::optional<float> step(float seconds, float present);
    /// Takes a walk that has just started over from the move that it follows: returns how the walk, begun at that
    /// moment, has gone in the `seconds` since.
    Stretch takeOver(float seconds);
    /// A move ends, and leaves the body flying on from this moment of the physics.
    void handOver(const Handover& handover);
    /// Something else sets the velocity.
    void interrupt();

private:
    struct Stride {
        Goal goal;
        std::uint64_t frame = 0; ///< in which it was asked
        float lead = 0;          ///< seconds before the end of the next step at which its goal was first asked
        bool fresh = true;       ///< a new goal, which no step has followed yet
        bool stepped = false;
    };

    float rate() const; ///< 1/s, of the smoothing

    const float& speedChangeRate_;
    std::optional<Stride> stride_;   ///< the last one asked
    std::optional<Stride> previous_; ///< the last one asked in an earlier frame than that
    std::optional<Stride> followed_; ///< by the last step
    std::optional<Handover> handover_;
    float speed_ = 0;     ///< m/s, of the curve, as of the last step
    float stepStart_ = 0; ///< m/s, of the curve, as the last step began
    float pace_ = 0;      ///< m/s, the level speed that the last step was given
};

} // namespace toehold::Pellor::Components
