/*
 * Sets the contract between a combat layer and the scheduler, which hands over the shared actions
 * on waking and asks CombatReadyToRun while no layer runs. A started layer gets UpdateCombat until
 * StopCombat raises OnCombatStop.
 */
#pragma once

#include "character/controller/abstract_ability.h"

namespace toehold::Pellor::Combat {

/// A layer that runs beside the current ability, and holds back the abilities that it doesn't allow.
class AbstractCombat : public Behaviour {
public:
    // An empty list allows no ability, so the scheduler never starts such a layer.
    std::vector<Handle<Abilities::AbstractAbility>> AllowedAbilities;
    Event<> OnCombatStop;

    void describe(Fields& f) override { f("AllowedAbilities", AllowedAbilities); }

    virtual bool CombatReadyToRun() = 0;
    virtual void UpdateCombat() = 0;

    void StartCombat();
    void StopCombat();
    bool IsCombatRunning() const { return running_; }
    bool IsAbilityAllowed(const Abilities::AbstractAbility* abilityToCheck) const;
    void SetActionReference(Abilities::CharacterActions& action) { _action = &action; }
    void SetCurrentAbility(Abilities::AbstractAbility* newAbility) { _abilityRunning = newAbility; }

protected:
    virtual void OnStartCombat() = 0;
    virtual void OnStopCombat() = 0;

    Abilities::CharacterActions* _action = nullptr;
    // Set before OnStartCombat, and again when another ability starts.
    Handle<Abilities::AbstractAbility> _abilityRunning;
    float startedTime = 0; ///< game time
    float stoppedTime = 0;

private:
    bool running_ = false;
};

} // namespace toehold::Pellor::Combat
