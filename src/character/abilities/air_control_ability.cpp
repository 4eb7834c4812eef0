/*
 * Carries the character through a flight that begins with a jump, a pad's launch or a plain fall.
 * OnStartAbility picks the beginning, UpdateAbility steers and tracks the highest point, and
 * touching the ground ends the flight, either at once or after a hard-landing animation. A routine
 * runs alongside and moves a character whose height has stopped changing. _startSpeed comes from
 * whichever beginning ran last, while nextactiontime outlasts the flight.
 */
#include "character/abilities/air_control_ability.h"

#include "animation/animator.h"
#include "character/components/character_audio_player.h"
#include "character/controller/ability_scheduler.h"
#include "character/controller/cs_player_controller.h"
#include "level/custom_abilityes.h"
#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(AirControlAbility);

namespace {

constexpr float runningSpeed = 3.5f; // m/s; a faster fall is steered like a jump
constexpr float fastLanding = -3;    // m/s
constexpr float fartLock = 0.6f;     // seconds

constexpr float StuckCheckCD = 3;                  // seconds between checks
constexpr float yVeloStuckCheck = 0.3f;            // m; a smaller change of height means stuck
constexpr float StuckNearGroundCheckRadius = 2.5f; // m
constexpr float Raycastlength = 4;                 // m
constexpr float RaycastYOffset = 2;                // m

} // namespace

void AirControlAbility::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("animJumpState", animJumpState)("animFallState", animFallState)("animHardLandState", animHardLandState);
    f("jumpHeight", jumpHeight)("speedOnAir", speedOnAir)("airControl", airControl);
    f("noHeightDamage", noHeightDamage)("heightForHardLand", heightForHardLand)("OnLanded", OnLanded);
}

void AirControlAbility::onWake() {
    _mover = get<Components::IMover>();
    cscontroller = get<Controller::CSPlayerController>();
    playerscript = get<CustomAbilityes>();
}

void AirControlAbility::OnStartAbility() {
    // A flight that was taken over without OnStopAbility can leave its routine waiting, and two
    // must not run side by side.
    stuckcheckcorotine.stop();
    stuckcheckcorotine = run(CheckPlayerStuck());

    // A launch wins over a jump. While the lock of an earlier launch lasts, neither a jump nor a
    // fall begins, so the launch keeps its animation and speed.
    if (_action->fart) PerformFartJump();
    else if (now() >= nextactiontime) _action->jump && _mover->IsGrounded() ? PerformJump() : beginFall();

    _highestPosition = object().position().y;
    _hardLanding = false;
}

void AirControlAbility::PerformJump() {
    if (cscontroller && cscontroller->isStunned) return StopAbility();

    // The speed that just reaches jumpHeight. Gravity must be negative for the root to exist: 1.2
    // m at -9.81 gives the root of 23.5, about 4.85 m/s.
    const float upward = std::sqrt(jumpHeight * -2 * _mover->GetGravity());
    // Replaces the vertical speed instead of adding to it, so an earlier rise or fall doesn't
    // alter the height of the jump.
    _mover->SetVelocity(horizontal(_mover->GetVelocity()) + axis::up * upward);
    playerscript->AnimatorCrossFade(animJumpState, 0.1f);
    _startSpeed = speedOnAir;
    if (const auto audio = get<Components::CharacterAudioPlayer>()) audio->PlayVoice(playerscript->soundJump);
    ++playerscript->jumpcount;
}

// Sets no velocity, only the animation, the steering speed and the lock. Clearing both flags keeps
// UpdateAbility from handling the same launch twice; from then on the lock marks the bounce.
void AirControlAbility::PerformFartJump() {
    nextactiontime = now() + fartLock;
    playerscript->AnimatorCrossFade("Air.fart", 0.1f);
    _startSpeed = speedOnAir;
    cscontroller->Fart = _action->fart = false;
}

// A slow step off an edge keeps its own speed for steering: 2 m/s stays 2, but 4 is above
// runningSpeed and becomes speedOnAir.
void AirControlAbility::beginFall() {
    SetAnimationState(animFallState, 0.25f);
    _startSpeed = length(horizontal(_mover->GetVelocity()));
    if (_startSpeed > runningSpeed) _startSpeed = speedOnAir;
}

void AirControlAbility::UpdateAbility() {
    if (_action->fart) PerformFartJump();

    if (_hardLanding) {
        _mover->ApplyRootMotion(Vec3(1), false);
        // A knock-down or a pad replaces the animation, whose end would then never come.
        const bool interrupted = !_animator->targetState().isName(animHardLandState);
        if (interrupted || HasFinishedAnimation(animHardLandState)) StopAbility();
        return;
    }

    const float height = object().position().y;
    if (_mover->IsGrounded()) {
        // A fast fall can reach a bounce pad and the floor under it in one step; the landing must not eat the bounce.
        const bool bouncing = (cscontroller && cscontroller->Fart) || now() < nextactiontime;
        // Measured from the top of the flight, not from its start: a peak at 5 m and ground at 1.5
        // m make 3.5, which is hard by the default of 3.
        _hardLanding = _highestPosition - height >= heightForHardLand && !noHeightDamage && !bouncing;
        if (_hardLanding) {
            SetAnimationState(animHardLandState, 0.02f);
            return OnLanded();
        }
        StopAbility();
    }
    _highestPosition = std::max(_highestPosition, height);
    _mover->Move(_action->move, _startSpeed, false);
    RotateCharacter();
}

void AirControlAbility::RotateCharacter() {
    if (isZero(_action->move)) return;
    const float target = Components::headingOf(_action->move, Components::viewRotation());
    // _angleVel carries the turning speed from frame to frame, which keeps the turn smooth.
    object().setRotation(
        fromYaw(smoothDampAngle(yawOf(object().rotation()), target, _angleVel, airControl, deltaTime())));
}

void AirControlAbility::OnStopAbility() {
    // A hard landing has already raised OnLanded, so it is left out here. The test must come
    // before the flag is cleared.
    if (_mover->IsGrounded() && !_hardLanding && _mover->GetVelocity().y < fastLanding) OnLanded();
    _hardLanding = false;
    _highestPosition = 0;
    _mover->StopRootMotion();
    stuckcheckcorotine.stop();
}

Routine AirControlAbility::CheckPlayerStuck() {
    while (true) {
        // Holds a height despite its name. If it goes from 5 m to 5.1 m over the wait, the change
        // is under 0.3 and the character is moved.
        const float yvelo = object().position().y;
        co_await seconds(StuckCheckCD);
        // A ledge caught in the first moments of a flight takes over without this ability ever being stopped.
        const bool isCurrent = get<AbilityScheduler>()->CurrentAbility() == this;
        if (!isCurrent || (cscontroller && cscontroller->isStunned)) co_return;
        if (std::abs(yvelo - object().position().y) < yVeloStuckCheck) SetNearGroundPosition();
    }
}

void AirControlAbility::SetNearGroundPosition() {
    const Vec3 here = object().position();
    Vec3 target = here + world().random().insideUnitSphere() * StuckNearGroundCheckRadius;
    // Above any rise a ray can find: it starts 2 m over the character and reaches 4 m, so a hit is
    // at most 2 m off. With no hit, the random point stays the target.
    float best = Raycastlength + 10;
    for (const Vec3& side : {axis::forward, axis::back, axis::right, axis::left}) {
        const Vec3 origin = here + side * StuckNearGroundCheckRadius + axis::up * RaycastYOffset;
        const Hit ground = physics().ray(origin, axis::down, Raycastlength);
        if (const float rise = std::abs(ground.point.y - here.y); ground && rise < best) {
            best = rise;
            target = ground.point;
        }
    }
    object().setPosition(target);
}

} // namespace toehold::Pellor::Abilities
