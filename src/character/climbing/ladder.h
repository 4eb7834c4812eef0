#pragma once

#include "scene/component.h"

namespace toehold::Pellor::Climbing {

/// Marks the collider beside it as a ladder.
class Ladder final : public Component {
public:
    void describe(Fields& f) override;

    /// On the line of the rungs, facing the climber.
    const Object& PositionAndDirection() const { return *climbDirection; }
    /// The heights between which the whole climber stays.
    float TopLimit() const { return topLimit->position().y; }
    float BottomLimit() const { return bottomLimit->position().y; }
    bool CanClimbTop() const { return canClimbOnTop; }

private:
    Handle<Object> climbDirection, topLimit, bottomLimit;
    bool canClimbOnTop = false;
};

} // namespace toehold::Pellor::Climbing
