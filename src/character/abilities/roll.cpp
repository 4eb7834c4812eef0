#include "character/abilities/roll.h"

#include "animation/animator.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(Roll);

void Roll::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("rollSpeed", rollSpeed)("capsuleHeightOnRoll", capsuleHeightOnRoll);
}

void Roll::OnStartAbility() {
    _animator->crossFade("Roll", 0.1f);
    Shrink(capsuleHeightOnRoll);
    const Vec2 stick = _action->move;
    _targetRotation =
        isZero(stick) ? yawOf(object().rotation()) : Components::headingOf(stick, Components::viewRotation());
}

void Roll::UpdateAbility() {
    constexpr float turnPerFrame = 0.1f; // of what is left
    const Quat heading = fromYaw(_targetRotation);
    _mover->Move(heading * axis::forward * rollSpeed);
    object().setRotation(blend(object().rotation(), heading, turnPerFrame));
    if (IsAnimationEnding()) StopAbility();
}

} // namespace toehold::Pellor::Abilities
