#pragma once

#include "character/climbing/climb_state_base.h"
#include "core/fields.h"
#include "scene/layers.h"

namespace toehold::Pellor::Climbing {

/// Pulls up onto the ledge, if there is ground behind it and room above that.
class ClimbUpState final : public ClimbStateBase {
public:
    std::string braceClimbUpState = "Climb.Climb up";
    std::string hangClimbUpState = "Climb.Hang Climb up";
    LayerMask GroundLayers;
    float sphereRadius = 0.3f;             ///< m; of the casts that look for room
    float horizontalOffset = 0.75f;        ///< m behind the edge at which the character comes to stand
    float minHeight = 0.75f;               ///< m of headroom
    static constexpr float clipEnd = 0.9f; ///< of the clip's normalized time, where the pull-up is over

    void describe(Fields& f);

    void Idle(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override { _hasClimb = false; }

private:
    bool FreeToClimb(ClimbStateContext& context);

    Vec3 _targetPos{0};
    bool _hasClimb = false;
};

} // namespace toehold::Pellor::Climbing
