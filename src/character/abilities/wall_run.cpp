/*
 * Starts a run when a rising character overlaps a suitable WallRunTrigger, and moves it along that
 * wall without gravity. FoundWall stores the wall that the other methods use; a short glide sets
 * the distance and the facing, and the clip's end stops the run.
 */
#include "character/abilities/wall_run.h"

#include "animation/animator.h"
#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(WallRun);

namespace {

constexpr float leastRise = 1;           // m/s
constexpr float mostFacingAway = 0.5f;   // cosine
constexpr float leastFacingAlong = 0.1f; // cosine

} // namespace

void WallRun::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("wallRunMask", wallRunMask)("wallRunSpeed", wallRunSpeed)("smoothnessTime", smoothnessTime);
    f("offsetFromWall", offsetFromWall)("wallRunAnimState", wallRunAnimState);
    f("mirrorBoolParameter", mirrorBoolParameter);
}

bool WallRun::ReadyToRun() { return !_mover->IsGrounded() && _mover->GetVelocity().y > leastRise && FoundWall(); }

bool WallRun::FoundWall() {
    const Capsule body =
        Capsule::standing(object().position(), _capsule->GetCapsuleHeight(), _capsule->GetCapsuleRadius());
    // The search stops at the first match, which leaves that wall in _wall.
    return std::ranges::any_of(physics().overlap(body, {wallRunMask}), [&](const Handle<Collider>& zone) {
        _wall = zone->get<Climbing::WallRunTrigger>();
        // Refuses a character turned within 60° of the contact's forward, as when it looks away
        // from the wall, and one that does not face at least slightly along the run.
        return _wall && dot(_wall->WallContact().forward(), object().forward()) < mostFacingAway &&
               dot(_wall->WallMoveDirection(), object().forward()) > leastFacingAlong;
    });
}

void WallRun::OnStartAbility() {
    Vec3 onWall = _wall->WallContact().position() + _wall->WallContact().forward() * offsetFromWall;
    // Keeps the present height, so the glide moves only sideways.
    onWall.y = object().position().y;
    glide_.start(object(), onWall, lookRotation(_wall->WallMoveDirection()), smoothnessTime);
    _mover->DisableGravity();
    _animator->crossFade(wallRunAnimState, 0.1f);
    _animator->setBool(mirrorBoolParameter, _wall->IsRightMove());
}

void WallRun::UpdateAbility() {
    if (!_wall) return StopAbility();
    _mover->Move(_wall->WallMoveDirection() * wallRunSpeed);
    // The clip's end is not looked at until the glide is done.
    if (!glide_.isDone()) glide_.advance(object(), *_mover);
    else if (HasFinishedAnimation(wallRunAnimState)) StopAbility();
}

} // namespace toehold::Pellor::Abilities
