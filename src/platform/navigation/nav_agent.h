#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// Walks its object to a destination over the navigation mesh that it stands on, facing the way it goes.
/// Until it is given a destination it leaves the object alone.
class NavAgent final : public Behaviour {
public:
    float speed = 3.5f;      ///< metres a second
    float acceleration = 12; ///< metres a second squared
    float turnSpeed = 360;   ///< degrees a second

    void describe(Fields& f) override { f("speed", speed)("acceleration", acceleration)("turnSpeed", turnSpeed); }

    /// Finds the way at once. It leads as near to `destination` as the mesh allows; off the mesh there is none.
    void setDestination(Vec3 destination);
    /// Metres still to go along the way; 0 without one.
    float remainingDistance() const;

private:
    void onFrame() override;

    std::vector<Vec3> corners_; ///< those ahead, the next one last
    float pace_ = 0;            ///< metres a second
};

} // namespace toehold
