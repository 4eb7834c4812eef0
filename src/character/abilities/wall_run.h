#pragma once

#include "character/abilities/body_ability.h"
#include "character/abilities/glide.h"
#include "character/climbing/wall_run_trigger.h"

namespace toehold::Pellor::Abilities {

/// Turns a jump beside a marked wall into a level run along it, for as long as the clip lasts.
class WallRun final : public BodyAbility {
public:
    LayerMask wallRunMask;
    float wallRunSpeed = 5;      ///< m/s
    float smoothnessTime = 0.1f; ///< seconds to get onto the wall
    float offsetFromWall = 0.3f; ///< m
    std::string wallRunAnimState = "Wall Run";
    std::string mirrorBoolParameter = "Mirror";

    void describe(Fields& f) override;
    bool ReadyToRun() override;
    void UpdateAbility() override;

private:
    void OnStartAbility() override;
    void OnStopAbility() override { _mover->EnableGravity(); }
    bool FoundWall();

    Handle<Climbing::WallRunTrigger> _wall;
    Glide glide_;
};

} // namespace toehold::Pellor::Abilities
