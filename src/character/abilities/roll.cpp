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
    _clip.start();
    const Vec2 stick = _action->move;
    _targetRotation =
        isZero(stick) ? yawOf(object().rotation()) : Components::headingOf(stick, Components::viewRotation());
}

void Roll::UpdateAbility() {
    static const float turnRate = rateOfShareAt60(0.1f); // a tenth of what is left in a sixtieth of a second
    const Vec3 velocity = fromYaw(_targetRotation) * axis::forward * rollSpeed;
    _mover->Move(velocity);
    object().setRotation(
        turnToward(object().rotation(), fromYaw(_targetRotation), smoothingShare(turnRate, deltaTime())));
    if (!HasFinishedAnimation("Roll")) return;
    const float overrun = _clip.sinceMark(_animator->currentState(), animationEnd);
    StopAbility();
    if (IsAbilityRunning()) return;
    // The clip's end is seen in the first frame past it, and the roll went on at full speed until then. It slows from
    // its end, and not from whenever the next move takes over. The clip runs in the frames' time, so the physics may
    // not have reached that end yet: the roll then covers at once what it has still to go.
    _mover->Shift(-velocity * overrun);
    _mover->HandOver();
}

} // namespace toehold::Pellor::Abilities
