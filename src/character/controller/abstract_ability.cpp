#include "character/controller/abstract_ability.h"

#include "animation/animator.h"
#include "level/custom_abilityes.h"

namespace toehold::Pellor::Abilities {

void AbstractAbility::onStart() {
    _animator = get<Animator>();
    playerscript = get<CustomAbilityes>();
}

void AbstractAbility::StartAbility() {
    running_ = true;
    startTime_ = now();
    OnStartAbility();
    abilityStarted(*this);
}

void AbstractAbility::StopAbility() {
    if (now() - startTime_ < shortestRun) return;
    running_ = false;
    stopTime_ = now();
    OnStopAbility();
    abilityStopped(*this);
}

void AbstractAbility::SetAnimationState(const std::string& stateName, float transitionDuration) {
    if (_animator->hasState(stateName)) playerscript->AnimatorCrossFade(stateName, transitionDuration);
}

bool AbstractAbility::HasFinishedAnimation(std::string_view state) const {
    const StateInfo current = _animator->currentState();
    // Not the phase: a slow frame could step over the end of the clip, and leave it waiting for another lap.
    return !_animator->inTransition() && current.isName(state) && current.normalizedTime >= 0.95f;
}

} // namespace toehold::Pellor::Abilities
