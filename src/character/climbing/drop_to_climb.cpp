/*
 * Takes a character from standing on a ledge to hanging from it. The readiness test leaves the
 * ledge in `_hit`, and the later steps all work from that. The run first glides to the brink, then
 * lets the clip's root motion carry the body down while target matching draws it to the hanging
 * pose.
 */
#include "character/climbing/drop_to_climb.h"

#include "animation/animator.h"
#include "character/climbing/climb_ability.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(DropToClimb);

void DropToClimb::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("holdWalkButtonToDrop", holdWalkButtonToDrop)("ClimbLayerMask", ClimbLayerMask);
    f("SphereCastRadius", SphereCastRadius)("DistanceOnLedgeToDrop", DistanceOnLedgeToDrop);
    f("positionSmoothTime", positionSmoothTime)("DropAnimationState", DropAnimationState);
}

void DropToClimb::onWake() {
    BodyAbility::onWake();
    _climb = get<ClimbAbility>();
}

bool DropToClimb::ReadyToRun() {
    // CanDrop goes last: it casts, and its direction comes from a stick that must not be zero.
    return _mover->IsGrounded() && (!holdWalkButtonToDrop || _action->walk) && !isZero(_action->move) && CanDrop();
}

/// Looks back at the character from a stride ahead, just below its feet.
bool DropToClimb::CanDrop() {
    const Vec3 stride = _mover->GetRelativeInput(_action->move);
    // One radius down puts the sphere's top level with the feet.
    const Capsule probe =
        Capsule::sphere(object().position() + axis::down * SphereCastRadius + stride, SphereCastRadius);
    _hit = physics().cast(probe, -stride, 1, {ClimbLayerMask});
    if (!_hit) return false;

    const Object* fixed = Climbing::ClimbablePoint{_hit, _hit}.grabPoint();
    // Takes the grab point only if it faces within about 72° of the face that was hit, so one on
    // the ledge's far side, at -1, is ignored.
    if (fixed && dot(fixed->forward(), _hit.normal) > 0.3f) {
        _hit.point = fixed->position();
        _hit.normal = fixed->forward();
    }
    return _climb->PositionFreeToClimb(_hit, _hit);
}

void DropToClimb::OnStartAbility() {
    // The normal points away from the ledge, so subtracting it steps back onto the top; the height
    // stays the character's own.
    const Vec3 brink = horizontal(_hit.point - _hit.normal * DistanceOnLedgeToDrop) + axis::up * object().position().y;
    glide_.start(object(), brink, _mover->GetRotationFromDirection(_hit.normal), positionSmoothTime);
    SetAnimationState(DropAnimationState, 0.1f);
    _mover->StopRootMotion();
    _capsule->DisableCollision();
}

void DropToClimb::UpdateAbility() {
    if (!glide_.isDone()) return glide_.advance(object(), *_mover);

    _mover->ApplyRootMotion(Vec3(1), true);
    // Waits out the crossfade, so that the matching and the end test below apply to the drop clip.
    if (_animator->inTransition()) return;
    if (!_animator->isMatchingTarget())
        _animator->matchTarget({.position = _climb->GetCharacterPositionOnLedge(_hit, _hit),
                                .rotation = _climb->GetCharacterRotationOnLedge(_hit),
                                .rotationWeight = 1,
                                .startTime = 0.4f,
                                .endTime = 0.95f});
    if (HasFinishedAnimation(DropAnimationState)) StopAbility();
}

void DropToClimb::OnStopAbility() {
    _mover->StopRootMotion();
    SetPhysical(true);
}

} // namespace toehold::Pellor::Abilities
