#pragma once

#include "character/climbing/climb_state_base.h"
#include "character/climbing/climbable_point.h"

namespace toehold::Pellor::Climbing {

/// Hops onto a wall that comes toward the climber from the side. The idle state passes through it every frame.
class CornerInState final : public ClimbStateBase {
public:
    std::string rightCornerIn = "Climb.Hop Right";
    std::string leftCornerIn = "Climb.Hop Left";
    float cornerDuration = 0.3f;   ///< seconds
    float castSideDistance = 1.2f; ///< m that it looks to the side
    float castRadius = 0.2f;       ///< m
    float capsuleHeight = 0.2f;    ///< m

    void describe(Fields& f);

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override {}

private:
    std::optional<ClimbablePoint> FoundLedge(ClimbStateContext& context) const;

    float _startTime = 0;
};

} // namespace toehold::Pellor::Climbing
