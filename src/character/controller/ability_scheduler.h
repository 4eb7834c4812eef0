#pragma once

#include "character/controller/abstract_combat.h"

namespace toehold::Pellor {

namespace Controller {
class CSPlayerController;
class PlayerController;
} // namespace Controller

/// Runs exactly one of a character's abilities: the ready one of highest priority, and the earliest among equals. It
/// fetches the frame's input from the controller first, wherever the two stand on the character.
class AbilityScheduler final : public Behaviour {
public:
    Abilities::CharacterActions characterActions;

    Event<> OnUpdatedAbilities;
    Event<Abilities::AbstractAbility*> OnAbilityStopped;
    Event<Abilities::AbstractAbility*> OnAbilityStarted;
    Event<> OnCombatUpdate;

    Handle<Abilities::AbstractAbility> CurrentAbility() const { return current_; }
    Handle<Abilities::AbstractAbility> LastAbility() const { return last_; }
    Handle<Combat::AbstractCombat> CurrentCombat() const { return combat_; }

    void StopScheduler();

private:
    void onWake() override;
    void onFrame() override;

    void CheckAbilitiesStates();
    void AbilityHasStopped(Abilities::AbstractAbility& ability);
    void UpdateCombats();
    void CombatStopped();

    std::vector<Handle<Abilities::AbstractAbility>> CharAbilities;
    std::vector<Handle<Combat::AbstractCombat>> CharCombats;
    Handle<Abilities::AbstractAbility> current_, last_;
    Handle<Combat::AbstractCombat> combat_;
    Handle<Controller::CSPlayerController> cs;
    Handle<Controller::PlayerController> controls_;
};

} // namespace toehold::Pellor
