/*
 * Moves the character on the ground, at a speed that targetSpeed picks from the walk key and its
 * configured meaning.
 */
#include "character/abilities/locomotion.h"

#include "animation/animator.h"
#include "character/controller/cs_player_controller.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(Locomotion);

void Locomotion::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("walkSpeed", walkSpeed)("sprintSpeed", sprintSpeed)("movementByKey", movementByKey);
    f("groundedAnimBlendState", groundedAnimBlendState);
}

void Locomotion::OnStartAbility() {
    const auto cs = get<Controller::CSPlayerController>();
    // A stunned player keeps the animation it has; a character without a CSPlayerController takes
    // the grounded state.
    if (!cs || !cs->isStunned) SetAnimationState(groundedAnimBlendState, 0.25f);
    if (length(_action->move) < 0.1f) _animator->setFloat("Speed", 0);
}

float Locomotion::targetSpeed() const {
    switch (movementByKey) {
    // With the defaults, holding the key gives 2 m/s and releasing it 5.3 m/s.
    case MovementStyle::HoldToWalk: return _action->walk ? walkSpeed : sprintSpeed;
    case MovementStyle::HoldToRun: return _action->walk ? sprintSpeed : walkSpeed;
    case MovementStyle::DoNothing: return sprintSpeed;
    }
    return 0;
}

} // namespace toehold::Pellor::Abilities
