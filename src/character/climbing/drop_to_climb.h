#pragma once

#include "character/abilities/body_ability.h"
#include "character/abilities/glide.h"
#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

class ClimbAbility;

/// Turns a walk off an edge into a hang on it. It leaves the character in the air there, for `ClimbAbility` to catch.
class DropToClimb final : public BodyAbility {
public:
    bool holdWalkButtonToDrop = true;
    LayerMask ClimbLayerMask;           ///< the edges that it does this at
    float SphereCastRadius = 0.1f;      ///< m
    float DistanceOnLedgeToDrop = 0.5f; ///< m back from the edge at which the move begins
    float positionSmoothTime = 0.1f;    ///< seconds to get there
    std::string DropAnimationState = "Climb.Drop to Ledge Bellow";

    void describe(Fields& f) override;
    bool ReadyToRun() override;
    void UpdateAbility() override;

private:
    void onWake() override;
    void OnStartAbility() override;
    void OnStopAbility() override;
    bool CanDrop();

    Handle<ClimbAbility> _climb;
    Hit _hit; ///< on the edge's face
    Glide glide_;
};

} // namespace toehold::Pellor::Abilities
