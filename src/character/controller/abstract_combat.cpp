/*
 * Starts and stops a combat layer, and looks an ability up in its list by identity.
 */
#include "character/controller/abstract_combat.h"

namespace toehold::Pellor::Combat {

void AbstractCombat::StartCombat() {
    running_ = true;
    OnStartCombat();
    startedTime = now();
}

void AbstractCombat::StopCombat() {
    stoppedTime = now();
    running_ = false;
    // The hook can still reach the ability, which is forgotten before listeners hear of the stop.
    OnStopCombat();
    _abilityRunning = nullptr;
    OnCombatStop();
}

bool AbstractCombat::IsAbilityAllowed(const Abilities::AbstractAbility* abilityToCheck) const {
    return std::ranges::any_of(AllowedAbilities, [&](const auto& allowed) { return allowed.get() == abilityToCheck; });
}

} // namespace toehold::Pellor::Combat
