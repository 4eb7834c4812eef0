/*
 * Checks on entry for ground and room behind the held edge, then plays the pull-up and has the
 * ability finish it at the spot found. If there is no room it returns to idle at once. `_hasClimb`
 * keeps later Idle events from cutting a running pull-up short.
 */
#include "character/climbing/climb_up_state.h"

#include "animation/animator.h"
#include "character/climbing/climb_ability.h"

namespace toehold::Pellor::Climbing {

void ClimbUpState::describe(Fields& f) {
    f("braceClimbUpState", braceClimbUpState)("hangClimbUpState", hangClimbUpState)("GroundLayers", GroundLayers);
    f("sphereRadius", sphereRadius)("horizontalOffset", horizontalOffset)("minHeight", minHeight);
}

void ClimbUpState::Idle(ClimbStateContext& context) {
    if (!_hasClimb) context.SetState(context.Idle);
}

void ClimbUpState::EnterState(ClimbStateContext& context) {
    _hasClimb = FreeToClimb(context);
    if (!_hasClimb) return context.SetState(context.Idle);

    const std::string& state = context.hangWeight() > freeHang ? hangClimbUpState : braceClimbUpState;
    context.animator->crossFade(state, fadeTime);
    // Goes by the state's name: one with "Hang" in it finishes on the second clip, so a renamed
    // state must keep the word.
    const bool hasSecondHalf = state.find("Hang") != std::string::npos;
    context.climb->FinishAfterAnimation(hasSecondHalf ? "Hang Climb Up - End" : state, _targetPos,
                                        context.transform->rotation(), clipEnd);
    context.climb->DrawSphere(_targetPos, 0.1f, colors::green, 1);
}

bool ClimbUpState::FreeToClimb(ClimbStateContext& context) {
    constexpr float armsReach = 0.6f; // m
    constexpr float clearance = 0.1f; // m
    // For a frame or two after a hop the grip on record is the old one, or none.
    if (!context.topHit || distance(context.topHit.point, context.grabPosition()) > armsReach) return false;

    const Filter solids{GroundLayers, Triggers::Ignore};
    const Vec3 above = context.topHit.point + context.transform->forward() * horizontalOffset + axis::up * minHeight;
    context.climb->DrawSphere(above, sphereRadius, colors::blue, 1);
    // With `minHeight` at 0.75 the sphere's centre goes from 0.75 m above the edge to 1 m below
    // it, so ground somewhat lower than the edge still counts.
    const Hit ground = physics().cast(Capsule::sphere(above, sphereRadius), axis::down, minHeight + 1, solids);
    if (!ground || physics().cast(Capsule::sphere(ground.point, sphereRadius), axis::up, minHeight, solids))
        return false;

    // Raised and shortened by the clearance, so that the ground underfoot doesn't count as an
    // obstacle.
    const Capsule body =
        Capsule::standing(ground.point + axis::up * clearance, minHeight - 2 * clearance, sphereRadius);
    if (physics().overlapsAny(body, solids)) return false;
    _targetPos = ground.point;
    return true;
}

} // namespace toehold::Pellor::Climbing
