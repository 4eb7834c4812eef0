#pragma once

#include "character/climbing/climb_state_base.h"
#include "character/climbing/climbable_point.h"

namespace toehold::Pellor::Climbing {

/// Hops down to a ledge below a braced hang, or else lets go.
class ClimbDropState final : public ClimbStateBase {
public:
    std::string dropToFall = "Climb.Braced Drop";
    std::string dropHop = "Climb.Hop Drop";
    float dropDuration = 0.3f;       ///< seconds of the hop down
    float maxHeightBelow = 1.5f;     ///< m beneath the hands
    float maxCastingDistance = 1.5f; ///< m that the sweep reaches before and behind them
    float castRadius = 0.75f;        ///< m

    void describe(Fields& f);

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override { _startTime = 0; }

private:
    /// The one most nearly straight below.
    std::optional<ClimbablePoint> FoundLedgeToDrop(ClimbStateContext& context) const;

    float _startTime = 0;
};

} // namespace toehold::Pellor::Climbing
