#pragma once

#include "character/abilities/low_ability.h"

namespace toehold::Pellor::Abilities {

/// Sneaks along while crouch is held, and for as long as there is no room to stand.
class Crouch final : public LowAbility {
public:
    LayerMask obstaclesMask;         ///< what counts as a ceiling
    float capsuleHeightOnCrouch = 1; ///< m
    float speed = 3;                 ///< m/s

    void describe(Fields& f) override;
    bool ReadyToRun() override { return ForceCrouchByHeight() || (_mover->IsGrounded() && _action->crouch); }
    void UpdateAbility() override;

private:
    void OnStartAbility() override;
    bool ForceCrouchByHeight() const { return HasCeiling(_defaultCapsuleHeight, capsuleHeightOnCrouch, obstaclesMask); }
};

} // namespace toehold::Pellor::Abilities
