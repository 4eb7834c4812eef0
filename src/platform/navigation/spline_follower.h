#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// Drives its object round a smooth closed curve at a steady speed, nose first.
class SplineFollower final : public Behaviour {
public:
    std::vector<Vec3> points; ///< that the curve passes through, in the parent's space; at least three
    float speed = 5;          ///< metres a second
    float start = 0;          ///< how far round it begins, from 0 to 1

    void describe(Fields& f) override;

private:
    struct Milestone {
        float distance; ///< metres from the first point
        float along;    ///< the curve's parameter, which counts points
    };

    void onWake() override;
    void onPhysicsStep() override;
    Vec3 pointAt(float along) const;
    void place();

    std::vector<Milestone> milestones_;
    float travelled_ = 0; ///< metres into this lap
};

} // namespace toehold
