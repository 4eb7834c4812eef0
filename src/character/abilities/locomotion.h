#pragma once

#include "character/components/i_mover.h"
#include "character/controller/abstract_ability.h"

namespace toehold::Pellor::Abilities {

enum class MovementStyle { HoldToWalk, HoldToRun, DoNothing };
constexpr auto enumNames(MovementStyle) { return std::array{"HoldToWalk", "HoldToRun", "DoNothing"}; }

/// Standing, walking and running. It never stops by itself, so it needs the lowest priority.
class Locomotion final : public AbstractAbility {
public:
    float walkSpeed = 2;                                     ///< m/s
    float sprintSpeed = 5.3f;                                ///< m/s
    MovementStyle movementByKey = MovementStyle::HoldToWalk; ///< what the walk key does
    std::string groundedAnimBlendState = "Grounded";

    void describe(Fields& f) override;
    bool ReadyToRun() override { return _mover->IsGrounded(); }
    void UpdateAbility() override { _mover->Move(_action->move, targetSpeed(), true); }

private:
    void onWake() override { _mover = get<Components::IMover>(); }
    void OnStartAbility() override;
    float targetSpeed() const;

    Handle<Components::IMover> _mover;
};

} // namespace toehold::Pellor::Abilities
