#include "character/abilities/body_ability.h"

#include "animation/animator.h"
#include "character/controller/ability_scheduler.h"

namespace toehold::Pellor::Abilities {

void BodyAbility::onWake() {
    _mover = get<Components::IMover>();
    _capsule = get<Components::ICapsule>();
    get<AbilityScheduler>()->OnAbilityStarted.subscribe(this, &BodyAbility::onHandOver);
}

void BodyAbility::onHandOver(AbstractAbility* next) {
    const bool wasCurrent = std::exchange(current_, next == this);
    if (wasCurrent && !current_ && IsAbilityRunning()) OnCutShort(*next);
}

bool BodyAbility::IsAnimationEnding() const {
    return !_animator->inTransition() && _animator->currentState().normalizedTime > 0.95f;
}

void BodyAbility::SetPhysical(bool physical) {
    if (physical) {
        _capsule->EnableCollision();
        _mover->EnableGravity();
    } else {
        _capsule->DisableCollision();
        _mover->DisableGravity();
    }
}

} // namespace toehold::Pellor::Abilities
