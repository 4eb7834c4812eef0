/*
 * Finds a step in front of an airborne character and plays one clip that lifts it on top.
 * HasShortClimb, run from ReadyToRun, leaves the place in _targetHit for the later methods. While
 * the clip runs, physics is off and root motion moves the body, with target matching bending it
 * toward the top. OnStopAbility undoes both.
 */
#include "character/abilities/short_climb.h"

#include "animation/animator.h"
#include "character/components/cast_debug.h"
#include "character/components/character_audio_player.h"
#include "level/custom_abilityes.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(ShortClimb);

void ShortClimb::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("shortClimbMask", shortClimbMask)("overlapRadius", overlapRadius)("shortClimbAnimState", shortClimbAnimState);
    f("capsuleCastRadius", capsuleCastRadius)("capsuleCastHeight", capsuleCastHeight);
    f("minClimbHeight", minClimbHeight)("maxClimbHeight", maxClimbHeight);
}

bool ShortClimb::HasShortClimb() {
    const Vec3 feet = object().position();
    const Filter steps{shortClimbMask};
    if (!physics().overlapsAny(Capsule::sphere(feet + axis::up * overlapRadius, overlapRadius), steps)) return false;

    // With the defaults the capsule spans 0.5 to 1 m above the feet, so a lower ledge is not met.
    const Capsule knees{feet + axis::up * (minClimbHeight + capsuleCastRadius),
                        feet + axis::up * (capsuleCastHeight - capsuleCastRadius), capsuleCastRadius};
    const Hit wall = physics().cast(knees, object().forward(), overlapRadius, steps);
    if (!wall) return false;

    // The ball's underside starts at maxClimbHeight and sweeps down to minClimbHeight: with the
    // defaults, from 1.5 to 0.5 m above the feet.
    const Vec3 above(wall.point.x, feet.y + maxClimbHeight + capsuleCastRadius, wall.point.z);
    const Hit top =
        physics().cast(Capsule::sphere(above, capsuleCastRadius), axis::down, maxClimbHeight - minClimbHeight, steps);
    if (!top) return false;

    _targetHit = top;
    _targetHit.normal = normalized(horizontal(wall.normal));
    if (_debug) _debug->DrawSphere(top.point, 0.1f, colors::white, 3);
    return true;
}

void ShortClimb::OnStartAbility() {
    SetPhysical(false);
    _mover->ApplyRootMotion(Vec3(1), false);
    _mover->StopMovement();
    get<CustomAbilityes>()->AnimatorCrossFade(shortClimbAnimState, 0.1f);
    _hasMatchTarget = false;
}

void ShortClimb::UpdateAbility() {
    if (!_targetHit.collider) return StopAbility();
    // Neither matching nor the end of the clip is considered until the cross-fade is over and the
    // climb is the current state.
    if (_animator->inTransition() || !_animator->currentState().isName(shortClimbAnimState)) return;
    if (!_animator->isMatchingTarget() && !_hasMatchTarget) ReachForTop();
    if (HasFinishedAnimation(shortClimbAnimState)) StopAbility();
}

void ShortClimb::ReachForTop() {
    // The wall's normal points outward, so subtracting it moves the target in from the edge; a 0.3
    // m radius gives 0.15 m.
    const Vec3 onTop = _targetHit.point - _targetHit.normal * (_capsule->GetCapsuleRadius() / 2);
    _animator->matchTarget({.position = onTop, .startTime = 0.15f, .endTime = 0.42f});
    // Keeps the match, the voice and the count to once per climb.
    _hasMatchTarget = true;

    CustomAbilityes& rules = *get<CustomAbilityes>();
    if (const auto voice = get<Components::CharacterAudioPlayer>()) voice->PlayVoice(rules.soundLedgegrab);
    ++rules.ledgegrabcount;
}

void ShortClimb::OnStopAbility() {
    SetPhysical(true);
    _mover->StopRootMotion();
    _mover->StopMovement();
}

} // namespace toehold::Pellor::Abilities
