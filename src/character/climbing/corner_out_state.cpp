/*
 * Finds a place round the ledge's end by starting a probe out to the side and ahead of the hands
 * and sweeping it back toward them. Of the places with room, the one that moves the body least is
 * taken and tweened to. `cornerSide` must be set before entry, as it picks both the sweep's side
 * and the clip.
 */
#include "character/climbing/corner_out_state.h"

#include "animation/animator.h"
#include "character/climbing/climb_ability.h"

namespace toehold::Pellor::Climbing {

void CornerOutState::describe(Fields& f) {
    f("rightCornerOut", rightCornerOut)("leftCornerOut", leftCornerOut)("cornerDuration", cornerDuration);
    f("castSideDistance", castSideDistance)("castRadius", castRadius)("castHeight", castHeight);
}

void CornerOutState::Idle(ClimbStateContext& context) {
    if (now() - _startTime >= cornerDuration) context.SetState(context.Idle);
}

void CornerOutState::EnterState(ClimbStateContext& context) {
    const std::optional<ClimbablePoint> target = CanCornerOut(context);
    // Calls its own Idle instead of switching state, so a failed request during a swing lets that
    // swing run its time.
    if (!target) return Idle(context);
    context.climb->tweenTo(*target, cornerDuration);
    _startTime = now();
    context.animator->crossFade(cornerSide == CornerSide::Left ? leftCornerOut : rightCornerOut, fadeTime);
}

std::optional<ClimbablePoint> CornerOutState::CanCornerOut(ClimbStateContext& context) const {
    const Abilities::ClimbAbility& climb = *context.climb;
    const Vec3 hands = context.grabPosition(), forward = context.transform->forward();
    const Vec3 side = context.transform->right() * (cornerSide == CornerSide::Right ? 1.0f : -1.0f);
    const Capsule probe =
        Capsule::around(hands + side * castSideDistance + forward, castHeight / 2 - castRadius, castRadius);
    climb.DrawCapsule(probe.a, probe.b, probe.radius, colors::blue, 0);

    std::optional<ClimbablePoint> best;
    const float above = climb.sphereCastMaxHeight;
    for (const Hit& wall : climb.sweepForLedges(probe, -side, castSideDistance))
        for (const Hit& top : climb.topsAbove(wall, hands.y + above, climb.sphereCastRadius, above + 1)) {
            ClimbablePoint point{wall, top};
            // These names refer into `point` itself, so the factor set below is the one compared
            // at the end.
            const auto& [face, edge, factor] = point.snapTo(point.grabPoint());
            // Leaves out walls turned less than 60° from the one held; a right-angled corner gives
            // 0 and stays in.
            const bool isSameWall = dot(face.normal, -forward) > 0.5f;
            if (isSameWall || !climb.PositionFreeToClimb(face, edge)) continue;
            point.factor = distance(context.transform->position(), climb.GetCharacterPositionOnLedge(face, edge));
            climb.DrawSphere(edge.point, 0.1f, colors::yellow, 1);
            // Factors of 1.4 and then 1.1 keep the second; on a tie the earlier place stays.
            if (!best || factor < best->factor) best = point;
        }
    return best;
}

} // namespace toehold::Pellor::Climbing
