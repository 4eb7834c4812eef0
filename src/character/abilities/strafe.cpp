/*
 * Moves with the stick at walking speed while the character faces the camera's way, and feeds the
 * stick to the animation's two parameters.
 */
#include "character/abilities/strafe.h"

#include "animation/animator.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(Strafe);

void Strafe::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("strafeWalkSpeed", strafeWalkSpeed)("strafeAnimState", strafeAnimState);
    f("horizontalAnimFloat", horizontalAnimFloat)("verticalAnimFloat", verticalAnimFloat);
}

void Strafe::UpdateAbility() {
    constexpr float dampTime = 0.1f; // seconds
    _mover->Move(_action->move, strafeWalkSpeed, false);
    // Only the yaw is taken, so looking up or down does not tilt the character.
    object().setRotation(fromYaw(yawOf(Components::viewRotation())));
    _animator->setFloat(horizontalAnimFloat, _action->move.x, dampTime, deltaTime());
    _animator->setFloat(verticalAnimFloat, _action->move.y, dampTime, deltaTime());
    if (!ReadyToRun()) StopAbility();
}

} // namespace toehold::Pellor::Abilities
