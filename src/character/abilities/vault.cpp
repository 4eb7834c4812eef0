/*
 * Looks for an obstacle's far face, its top and a free landing beyond it, then carries the
 * character over along a curve. FoundVault, run from ReadyToRun, stores the end pose and the bend
 * of the path, and OnStartAbility adds the start pose and the pace. UpdateTween follows the curve
 * with physics off, and hands the rest of the clip to root motion.
 */
#include "character/abilities/vault.h"

#include "animation/animator.h"
#include "character/abilities/glide.h"
#include "character/components/cast_debug.h"
#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(Vault);

namespace {

constexpr float deepestLanding = 2;  // m
constexpr float chestHeight = 1;     // m; where there must be room after the landing
constexpr float pathBelowTop = 0.3f; // m; the clip lifts the body the rest of the way

} // namespace

void Vault::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("vaultMask", vaultMask)("capsuleCastRadius", capsuleCastRadius)("capsuleCastDistance", capsuleCastDistance);
    f("maxVaultHeight", maxVaultHeight)("distanceAfterVault", distanceAfterVault);
    f("vaultAnimationState", vaultAnimationState)("vaultDuration", vaultDuration)("movementCurve", movementCurve);
}

bool Vault::FoundVault() {
    const Vec3 feet = object().position();
    const Filter obstacles{vaultMask, Triggers::Ignore};
    // Leaves out the character itself, whose own colliders could otherwise pass for the ground or
    // block the landing.
    const Filter anything{LayerMask::all(), Triggers::Ignore, &object()};

    // Swept back toward the character, it meets the obstacle's far face.
    const Capsule beyond =
        Capsule::standing(feet + object().forward() * capsuleCastDistance, maxVaultHeight, capsuleCastRadius);
    if (_debug) _debug->DrawCapsule(beyond.a, beyond.b, beyond.radius, colors::white, 0);
    const Hit face = physics().cast(beyond, -object().forward(), capsuleCastDistance, obstacles);
    if (!face) return false;

    const Vec3 above(face.point.x, feet.y + maxVaultHeight + capsuleCastRadius, face.point.z);
    const Hit top = physics().cast(Capsule::sphere(above, capsuleCastRadius), axis::down, maxVaultHeight, obstacles);
    // The far face looks away from the character, so its normal is the direction of travel. A face
    // with no horizontal part gives no direction and is refused below.
    const Vec3 onward = normalized(horizontal(face.normal));
    if (!top || isZero(onward)) return false;

    Vec3 landing = face.point + onward * distanceAfterVault;
    const Hit ground = physics().ray(landing, axis::down, deepestLanding, anything);
    // Without ground within 2 m below, the path ends level with the feet.
    landing.y = ground ? ground.point.y : feet.y;
    const Capsule room = Capsule::sphere(landing + axis::up * chestHeight, _capsule->GetCapsuleRadius());
    if (_debug) _debug->DrawSphere(room.a, room.radius, colors::white, 1);
    if (physics().overlapsAny(room, anything)) return false;

    // Stored only after every test has passed, so a failed search leaves the previous values
    // alone.
    _targetPosition = landing;
    _targetRotation = lookRotation(onward);
    _tweenBezierPoint = top.point + axis::down * pathBelowTop;
    return true;
}

void Vault::OnStartAbility() {
    _animator->crossFade(vaultAnimationState, 0.05f);
    // With nothing to stop it, any speed or weight would sink the character into the floor beyond the path's end.
    SetPhysical(false);
    _mover->SetVelocity(Vec3(0));
    _currentTweenWeight = 0;
    _tweenStartPosition = object().position();
    _tweenStartRotation = object().rotation();
    // A 2 m path gives 2 / 0.4 = 5 per second and so takes 0.2 s.
    _tweenStep = distance(_tweenStartPosition, _targetPosition) / vaultDuration;
}

void Vault::UpdateAbility() {
    // Must come before UpdateTween, which turns root motion on again once the path is done; until
    // then the curve alone sets the position.
    _mover->StopRootMotion();
    UpdateTween();
    if (HasFinishedAnimation(vaultAnimationState)) StopAbility();
}

void Vault::UpdateTween() {
    if (nearlyEqual(_currentTweenWeight, 1)) return _mover->ApplyRootMotion(Vec3(1), true);
    _currentTweenWeight = moveTowards(_currentTweenWeight, 1, _tweenStep * deltaTime());
    const float along = movementCurve.at(_currentTweenWeight);
    // The curve is drawn toward the control point without reaching it: between ends at height 0
    // and a control point at 0.7 m, its middle is at 0.35 m.
    _mover->SetPosition(BezierLerp(_tweenStartPosition, _targetPosition, _tweenBezierPoint, along));
    object().setRotation(blend(_tweenStartRotation, _targetRotation, along));
}

void Vault::OnStopAbility() {
    _mover->StopRootMotion();
    SetPhysical(true);
}

} // namespace toehold::Pellor::Abilities
