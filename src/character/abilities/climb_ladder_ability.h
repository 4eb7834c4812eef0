#pragma once

#include "character/abilities/body_ability.h"
#include "character/abilities/glide.h"
#include "character/climbing/ladder.h"

namespace toehold::Pellor::Abilities {

/// Catches a ladder from the air, and climbs it with the stick's forward axis.
class ClimbLadderAbility final : public BodyAbility {
public:
    LayerMask ladderMask;
    Handle<Object> grabReference; ///< near the hands
    float overlapRange = 1;       ///< m from there
    std::string climbLadderAnimState = "Ladder";
    std::string climbUpAnimState = "Climb.Climb up";
    std::string ladderAnimFloat = "Vertical";
    std::string rungsAnimFloat = "Rungs"; ///< receives the height on the ladder, in laps of the clip
    float heightPerLap = 0.8f;            ///< m
    float climbSpeed = 1.2f;              ///< m/s
    float charOffset = 0.3f;              ///< m in front of the rungs
    float smoothnessTime = 0.12f;         ///< seconds to get onto the ladder

    void describe(Fields& f) override;
    bool ReadyToRun() override { return !_mover->IsGrounded() && FoundLadder(); }
    void UpdateAbility() override;

private:
    void OnStartAbility() override;
    void OnStopAbility() override;

    bool FoundLadder();
    bool CanGrab(const Climbing::Ladder& ladder) const;
    Vec3 GetCharPosition() const;
    Quat GetCharRotation() const { return lookRotation(-_currentLadder->PositionAndDirection().forward()); }
    void UpdatePositionOnLadder() { glide_.advance(object(), *_mover); }
    void CheckVerticalLimits();
    void Climb();
    void PullUp();

    Handle<Climbing::Ladder> _currentLadder;
    Handle<Climbing::Ladder> _blockedLadder; ///< the one last let go of
    float _blockedTime = 0;                  ///< game time
    bool _stopDown = false, _stopUp = false; ///< at the bottom; at the top
    bool _climbingUp = false;                ///< pulling up onto the top
    Glide glide_;
};

} // namespace toehold::Pellor::Abilities
