#pragma once

#include "character/abilities/body_ability.h"
#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

/// Takes a character in the air straight up onto a step in front of it, in one move.
class ShortClimb final : public BodyAbility {
public:
    LayerMask shortClimbMask;
    float overlapRadius = 0.75f;    ///< m ahead that it looks for the wall
    float capsuleCastRadius = 0.2f; ///< m
    float capsuleCastHeight = 1;    ///< m above the feet that the search for the wall reaches
    float minClimbHeight = 0.5f;    ///< m above the feet
    float maxClimbHeight = 1.5f;    ///< m above the feet
    std::string shortClimbAnimState = "Short Climb";

    void describe(Fields& f) override;
    bool ReadyToRun() override { return !_mover->IsGrounded() && HasShortClimb(); }
    void UpdateAbility() override;

private:
    void OnStartAbility() override;
    void OnStopAbility() override;
    bool HasShortClimb();
    void ReachForTop();

    Hit _targetHit; ///< on the top, but with the wall's normal
    bool _hasMatchTarget = false;
};

} // namespace toehold::Pellor::Abilities
