/*
 * Picks an ability for a character, runs it, and runs at most one combat layer beside it. A frame
 * fetches the input, lets a ready ability of higher priority replace the current one, updates it,
 * then updates or starts a layer, and last raises OnUpdatedAbilities, on which the controller
 * resets its actions. Abilities and layers report their end through stop events, whose handlers
 * here empty current_ and combat_.
 */
#include "character/controller/ability_scheduler.h"

#include "character/controller/cs_player_controller.h"

namespace toehold::Pellor {

using Abilities::AbstractAbility;
using Combat::AbstractCombat;

TOEHOLD_COMPONENT(AbilityScheduler);

void AbilityScheduler::onWake() {
    CharAbilities = object().getAll<AbstractAbility>();
    CharCombats = object().getAll<AbstractCombat>();
    cs = get<Controller::CSPlayerController>();
    controls_ = get<Controller::PlayerController>();
    for (AbstractAbility* ability : CharAbilities) ability->SetActionReference(characterActions);
    for (AbstractCombat* combat : CharCombats) combat->SetActionReference(characterActions);
}

void AbilityScheduler::onFrame() {
    if (cs && cs->isStunned) return;
    if (controls_) controls_->HandInInput();
    CheckAbilitiesStates();
    if (current_) current_->UpdateAbility();
    UpdateCombats();
    OnUpdatedAbilities();
}

void AbilityScheduler::StopScheduler() {
    if (combat_) combat_->StopCombat();
    setEnabled(false);
}

void AbilityScheduler::CheckAbilitiesStates() {
    AbstractAbility* next = current_;
    for (AbstractAbility* ability : CharAbilities) {
        if (!ability || ability == current_ || !ability->ReadyToRun()) continue;
        // The comparison is strict: while a priority of 2 runs, another ready 2 changes nothing,
        // and of two ready 5s the first in the list wins.
        const bool outranks = !next || next->AbilityPriority() < ability->AbilityPriority();
        if (outranks && (!combat_ || combat_->IsAbilityAllowed(ability))) next = ability;
    }
    if (next == current_) return;

    // Stopping raises abilityStopped, whose handler empties current_, so it has to come before
    // current_ is set to the next ability.
    if (current_) current_->StopAbility();
    next->StartAbility();
    current_ = next;
    next->abilityStopped.subscribe(this, &AbilityScheduler::AbilityHasStopped);
    OnAbilityStarted(next);
    if (combat_) combat_->SetCurrentAbility(next);
}

void AbilityScheduler::AbilityHasStopped(AbstractAbility& ability) {
    last_ = std::exchange(current_, nullptr);
    ability.abilityStopped.unsubscribe(this);
    OnAbilityStopped(last_);
}

void AbilityScheduler::UpdateCombats() {
    if (combat_) return combat_->UpdateCombat();
    for (AbstractCombat* combat : CharCombats) {
        if (!combat || !combat->CombatReadyToRun() || !combat->IsAbilityAllowed(current_)) continue;
        combat_ = combat;
        combat->SetCurrentAbility(current_);
        combat->StartCombat();
        combat->OnCombatStop.subscribe(this, &AbilityScheduler::CombatStopped);
        return OnCombatUpdate();
    }
}

void AbilityScheduler::CombatStopped() {
    std::exchange(combat_, nullptr)->OnCombatStop.unsubscribe(this);
    OnCombatUpdate();
}

} // namespace toehold::Pellor
