/*
 * Shrinks the capsule on start, then moves at `speed` until the key is up and there is headroom.
 */
#include "character/abilities/crouch.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(Crouch);

void Crouch::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("obstaclesMask", obstaclesMask)("capsuleHeightOnCrouch", capsuleHeightOnCrouch)("speed", speed);
}

void Crouch::OnStartAbility() {
    Shrink(capsuleHeightOnCrouch);
    _mover->Move(Vec3(0, 0.5f, 0));
    SetAnimationState("Crouch", 0.25f);
}

void Crouch::UpdateAbility() {
    _mover->Move(_action->move, speed, true);
    // Letting go under a ceiling between the crouched and the standing height keeps the crouch
    // going.
    if (!_action->crouch && !ForceCrouchByHeight()) StopAbility();
}

} // namespace toehold::Pellor::Abilities
