/*
 * Switches an ability on and off, keeps the game time of both, and plays its clips. The subclass's
 * hook runs before the event, so listeners find its work done.
 */
#include "character/controller/abstract_ability.h"

#include "animation/animator.h"
#include "character/controller/clip_marks.h"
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
    // An early call is dropped, not queued: for a start at 10 s, a stop at 10.05 s leaves the
    // ability running and raises no event.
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
    return hasReached(*_animator, state, animationEnd);
}

} // namespace toehold::Pellor::Abilities
