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
    static const float turnRate = rateOfShareAt60(0.1f); // a tenth of what is left in a sixtieth of a second
    const Quat heading = fromYaw(_targetRotation);
    _mover->Move(heading * axis::forward * rollSpeed);
    object().setRotation(turnToward(object().rotation(), heading, smoothingShare(turnRate, deltaTime())));
    if (IsAnimationEnding()) StopAbility();
}

} // namespace toehold::Pellor::Abilities
