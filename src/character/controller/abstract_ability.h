#pragma once

#include "character/controller/character_actions.h"
#include "scene/behaviour.h"

namespace toehold {
class Animator;
class CustomAbilityes;
} // namespace toehold

namespace toehold::Pellor::Abilities {

/// One way for a character to move. The `AbilityScheduler` beside it runs one ability at a time.
class AbstractAbility : public Behaviour {
public:
    static constexpr float animationEnd = 0.95f; ///< of the normalized time, where a move's clip counts as over
    /// Seconds for which a fresh ability refuses to stop, which is what lets a jump leave the ground.
    static constexpr float shortestRun = 0.1f;

    Event<AbstractAbility&> abilityStopped;
    Event<AbstractAbility&> abilityStarted;

    void describe(Fields& f) override { f("abilityPriority", abilityPriority); }

    /// Asked in every frame in which another ability runs. It may keep what it found for `OnStartAbility`.
    virtual bool ReadyToRun() = 0;
    virtual void UpdateAbility() = 0;

    void StartAbility();
    void StopAbility();
    void SetActionReference(CharacterActions& newAction) { _action = &newAction; }

    int AbilityPriority() const { return abilityPriority; }
    bool IsAbilityRunning() const { return running_; }
    float StartTime() const { return startTime_; }
    float StopTime() const { return stopTime_; }

protected:
    void onStart() override;

    virtual void OnStartAbility() = 0;
    virtual void OnStopAbility() {}

    /// A cross-fade that the other players of a race see too. It does nothing when the animator lacks the state.
    void SetAnimationState(const std::string& stateName, float transitionDuration);

    /// Whether that state plays alone and has reached its last twentieth, or gone past it.
    bool HasFinishedAnimation(std::string_view state) const;

    Handle<Animator> _animator;
    CharacterActions* _action = nullptr; ///< the scheduler's; set before any call from it

private:
    int abilityPriority = 0; ///< a higher one takes over from a lower one
    bool running_ = false;
    float startTime_ = 0; ///< game time
    float stopTime_ = 0;
    Handle<CustomAbilityes> playerscript;
};

} // namespace toehold::Pellor::Abilities
