#pragma once

#include "character/components/i_mover.h"
#include "character/controller/abstract_ability.h"

namespace toehold::Pellor::Abilities {

/// Careful steps in any direction while facing where the camera looks, for as long as zoom is held.
class Strafe final : public AbstractAbility {
public:
    float strafeWalkSpeed = 2; ///< m/s
    std::string strafeAnimState = "Strafe";
    std::string horizontalAnimFloat = "Horizontal";
    std::string verticalAnimFloat = "Vertical";

    void describe(Fields& f) override;
    bool ReadyToRun() override { return _mover->IsGrounded() && _action->zoom; }
    void UpdateAbility() override;

private:
    void onWake() override { _mover = get<Components::IMover>(); }
    void OnStartAbility() override { SetAnimationState(strafeAnimState, 0.1f); }

    Handle<Components::IMover> _mover;
};

} // namespace toehold::Pellor::Abilities
