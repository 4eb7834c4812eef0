/*
 * Chooses on entry between two ways down: a hop to a ledge that a sweep finds below, or a fall
 * that ends the climb. The ability's tween carries the hop, after which `Idle` returns to hanging;
 * the fall lasts until the ability has seen enough of its clip and stops.
 */
#include "character/climbing/climb_drop_state.h"

#include "animation/animator.h"
#include "character/climbing/climb_ability.h"
#include "character/climbing/climb_ik.h"

namespace toehold::Pellor::Climbing {

void ClimbDropState::describe(Fields& f) {
    f("dropToFall", dropToFall)("dropHop", dropHop)("dropDuration", dropDuration)("maxHeightBelow", maxHeightBelow);
    f("maxCastingDistance", maxCastingDistance)("castRadius", castRadius);
}

// The ability may ask this in the very frame of entry, as it goes on to `hang` after taking input.
// Without the clock the move would be over at once.
void ClimbDropState::Idle(ClimbStateContext& context) {
    if (now() - _startTime >= dropDuration) context.SetState(context.Idle);
}

void ClimbDropState::EnterState(ClimbStateContext& context) {
    Abilities::ClimbAbility& climb = *context.climb;
    if (const auto below = context.hangWeight() < freeHang ? FoundLedgeToDrop(context) : std::nullopt) {
        context.animator->crossFade(dropHop, fadeTime);
        climb.tweenTo(*below, dropDuration);
        context.ik->SetLeftHandJumpEffector(below->verticalHit.point);
        climb.ResetIK(dropDuration);
    } else {
        context.animator->crossFade(dropToFall, fadeTime);
        // `OnStopAbility` looks for "Drop" in this name, and without it gives no downward speed.
        climb.FinishAfterAnimation(dropToFall, 0.9f);
        climb.BlockCurrentLedge();
    }
    _startTime = now();
}

std::optional<ClimbablePoint> ClimbDropState::FoundLedgeToDrop(ClimbStateContext& context) const {
    constexpr float topProbeRadius = 0.2f; // m
    constexpr float facesUs = 0.7f;        // within about 45°
    const Abilities::ClimbAbility& climb = *context.climb;
    const Vec3 hands = context.grabPosition(), forward = context.transform->forward();
    // The capsule's top is level with the hands: its upper centre lies one radius, 0.75 m, beneath
    // them. It starts behind, as ledges that it starts in don't count.
    const Vec3 upper = hands + axis::down * castRadius - forward * maxCastingDistance;
    const Capsule probe{upper + axis::down * maxHeightBelow, upper, castRadius};

    std::optional<ClimbablePoint> best;
    for (const Hit& wall : climb.sweepForLedges(probe, forward, 2 * maxCastingDistance))
        for (const Hit& top : climb.topsAbove(wall, hands.y, topProbeRadius, maxHeightBelow)) {
            ClimbablePoint point{wall, top};
            const auto& [face, edge, factor] = point.snapTo(point.grabPoint());
            if (!climb.PositionFreeToClimb(face, edge) || dot(forward, -face.normal) < facesUs) continue;
            // Only direction counts, not distance: 0.6 m aside and 0.8 m down gives 0.8, straight
            // down 1.
            point.factor = -normalized(climb.GetCharacterPositionOnLedge(face, edge) - context.transform->position()).y;
            if (!best || factor > best->factor) best = point;
        }
    return best;
}

} // namespace toehold::Pellor::Climbing
