#pragma once

#include "character/abilities/low_ability.h"
#include "character/controller/clip_marks.h"

namespace toehold::Pellor::Abilities {

/// A quick, low tumble in the direction that the stick had when it began.
class Roll final : public LowAbility {
public:
    float rollSpeed = 7;           ///< m/s
    float capsuleHeightOnRoll = 1; ///< m

    void describe(Fields& f) override;
    bool ReadyToRun() override { return _action->roll && _mover->IsGrounded(); }
    void UpdateAbility() override;

private:
    void OnStartAbility() override;

    float _targetRotation = 0; ///< degrees of yaw; also the way that it travels
    ClipClock _clip;           ///< from when the roll's speed took hold
};

} // namespace toehold::Pellor::Abilities
