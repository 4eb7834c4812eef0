#pragma once

#include "character/components/i_mover.h"
#include "character/controller/abstract_ability.h"

namespace toehold::Pellor::Controller {
class CSPlayerController;
}

namespace toehold::Pellor::Abilities {

/// Jumping, falling and landing, with steering in the air, and a rescue for a character that is wedged there.
class AirControlAbility final : public AbstractAbility {
public:
    std::string animJumpState = "Air.Jump";
    std::string animFallState = "Air.Falling";
    std::string animHardLandState = "Air.Hard Land";
    float jumpHeight = 1.2f;     ///< m
    float speedOnAir = 6;        ///< m/s
    float airControl = 0.5f;     ///< seconds to turn toward the stick
    bool noHeightDamage = false; ///< no landing is hard
    float heightForHardLand = 3; ///< m below the top of the flight
    Event<> OnLanded;            ///< after a hard or a fast landing

    void describe(Fields& f) override;
    bool ReadyToRun() override { return !_mover->IsGrounded() || _action->jump || _action->fart; }
    void UpdateAbility() override;

private:
    void onWake() override;
    void OnStartAbility() override;
    void OnStopAbility() override;

    void PerformJump();
    void PerformFartJump();
    void beginFall();
    void RotateCharacter();
    Routine CheckPlayerStuck();
    void SetNearGroundPosition();

    Handle<Components::IMover> _mover;
    Handle<Controller::CSPlayerController> cscontroller;
    Handle<CustomAbilityes> playerscript;
    float _startSpeed = 0; ///< m/s at full stick, throughout this flight
    float _angleVel = 0;
    float _highestPosition = 0;
    bool _hardLanding = false;
    float nextactiontime = 0; ///< game time until which a pad's launch keeps its animation
    RoutineHandle stuckcheckcorotine;
};

} // namespace toehold::Pellor::Abilities
