/*
 * Gives abilities that take over the mover and capsule their shared handles, an end when the
 * character is stunned, and a notice when another ability takes over. The scheduler's start event
 * maintains current_, which onFrame relies on.
 */
#include "character/abilities/body_ability.h"

#include "character/components/cast_debug.h"
#include "character/controller/ability_scheduler.h"
#include "character/controller/cs_player_controller.h"

namespace toehold::Pellor::Abilities {

void BodyAbility::onWake() {
    _mover = get<Components::IMover>();
    _capsule = get<Components::ICapsule>();
    _debug = get<Debugging::CastDebug>();
    get<AbilityScheduler>()->OnAbilityStarted.subscribe(this, &BodyAbility::onHandOver);
}

// A knock-down ends the move. Left waiting, it would resume afterwards without its animation, or far from its ladder.
void BodyAbility::onFrame() {
    if (!current_ || !IsAbilityRunning()) return;
    if (const auto controller = get<Controller::CSPlayerController>(); controller && controller->isStunned)
        StopAbility();
}

// Also called when this ability itself starts. OnCutShort runs only on the change from current to
// not current, and not if the ability has already stopped running.
void BodyAbility::onHandOver(AbstractAbility* next) {
    const bool wasCurrent = std::exchange(current_, next == this);
    if (wasCurrent && !current_ && IsAbilityRunning()) OnCutShort(*next);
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
