#pragma once

#include "core/fields.h"
#include "physics/geometry.h"

namespace toehold {

struct Filter;
struct Hit;

/// Keeps a frictionless, upright capsule on the ground the way feet would.
///
/// Left to itself such a capsule creeps down slopes, flies off the top of ramps and stumbles over steps. While it
/// stands, its vertical speed is zero between steps, so any upward speed that the game gives it is a take-off.
class Footing {
public:
    static constexpr float takeOffSpeed = 0.1f; ///< m/s upward

    float maxSlope = 45;      ///< degrees; it slides down anything steeper
    float stepHeight = 0.25f; ///< m; the tallest step that it walks up or down

    void describe(Fields& f) { f("maxSlope", maxSlope)("stepHeight", stepHeight); }

    /// How far to raise a standing capsule so that `motion` takes it up the slope or step ahead instead of into it.
    float liftFor(const Capsule& form, Vec3 motion, const Filter& obstacles) const;
    /// What it stands on after a step, if anything, and how far to lower it onto that.
    Hit findGround(const Capsule& form, Vec3 velocity, bool stood, const Filter& obstacles) const;
    /// Whether it has met a face that it can't stand on, as opposed to a slope or the rim of one that it can.
    bool isTooSteep(const Hit& hit, const Filter& obstacles) const;

private:
    bool isRim(const Hit& hit, const Filter& obstacles) const;
    bool isWalkable(Vec3 normal) const { return normal.y >= std::cos(radians(maxSlope)); }
    bool isStepEdge(const Capsule& form, const Hit& edge, const Filter& obstacles) const;
};

} // namespace toehold
