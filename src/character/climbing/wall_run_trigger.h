#pragma once

#include "scene/component.h"

namespace toehold::Pellor::Climbing {

/// Marks the trigger beside it as a place where a run along a wall can begin.
class WallRunTrigger final : public Component {
public:
    void describe(Fields& f) override;

    /// Where on the wall the run begins, facing out of it.
    const Object& WallContact() const { return *wallContact; }
    Vec3 WallMoveDirection() const { return wallMovementDirection->forward(); }
    /// The wall is on the runner's right.
    bool IsRightMove() const { return isRightMove; }

private:
    Handle<Object> wallContact, wallMovementDirection;
    bool isRightMove = false;
};

} // namespace toehold::Pellor::Climbing
