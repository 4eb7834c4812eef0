#pragma once

#include "character/climbing/climb_state_base.h"
#include "character/climbing/climbable_point.h"

namespace toehold::Pellor::Climbing {

enum class CornerSide { Right, Left };

/// Swings round the end of the ledge onto a wall that turns away.
class CornerOutState final : public ClimbStateBase {
public:
    std::string rightCornerOut = "Climb.Right Corner Out";
    std::string leftCornerOut = "Climb.Left Corner Out";
    float cornerDuration = 0.3f;               ///< seconds
    float castSideDistance = 1.2f;             ///< m to the side from which the sweep comes back
    float castRadius = 0.2f;                   ///< m
    float castHeight = 0.5f;                   ///< m
    CornerSide cornerSide = CornerSide::Right; ///< of the request being made

    void describe(Fields& f);

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override {}

private:
    /// The nearest place round the corner.
    std::optional<ClimbablePoint> CanCornerOut(ClimbStateContext& context) const;

    float _startTime = 0;
};

} // namespace toehold::Pellor::Climbing
