/*
 * Sweeps from the hands to the side that the stick points at and tweens onto the first free place
 * on another wall. With no such place, EnterState itself hands back to idle, so a fruitless pass
 * ends in the same call. `_startTime` keeps one move from starting on top of another.
 */
#include "character/climbing/corner_in_state.h"

#include "animation/animator.h"
#include "character/climbing/climb_ability.h"

namespace toehold::Pellor::Climbing {

void CornerInState::describe(Fields& f) {
    f("rightCornerIn", rightCornerIn)("leftCornerIn", leftCornerIn)("cornerDuration", cornerDuration);
    f("castSideDistance", castSideDistance)("castRadius", castRadius)("capsuleHeight", capsuleHeight);
}

void CornerInState::Idle(ClimbStateContext& context) {
    if (now() - _startTime >= cornerDuration) context.SetState(context.Idle);
}

void CornerInState::EnterState(ClimbStateContext& context) {
    if (now() - _startTime < cornerDuration) return;
    // The stick has unit length, so 0.5 means more than 30° off straight ahead or back. Below that
    // nothing is swept.
    const std::optional<ClimbablePoint> target = std::abs(context.input.x) > 0.5f ? FoundLedge(context) : std::nullopt;
    if (!target) return context.SetState(context.Idle);

    context.climb->tweenTo(*target, cornerDuration);
    context.animator->crossFade(context.input.x > 0 ? rightCornerIn : leftCornerIn, fadeTime);
    _startTime = now();
}

std::optional<ClimbablePoint> CornerInState::FoundLedge(ClimbStateContext& context) const {
    constexpr float levelEnough = 0.4f; // up to 66°
    const Abilities::ClimbAbility& climb = *context.climb;
    const Vec3 hands = context.grabPosition();
    const Vec3 side = context.transform->right() * glm::sign(context.input.x);
    const Capsule probe = Capsule::around(hands, capsuleHeight / 2 - castRadius, castRadius);
    climb.DrawCapsule(hands, hands + side * castSideDistance, castRadius, colors::blue, 0);
    climb.DrawLabel("Corner In Cast [Start]", hands, colors::blue, 0);
    climb.DrawLabel("Corner In Cast [End]", hands + side * castSideDistance, colors::blue, 0);

    for (const Hit& wall : climb.sweepForLedges(probe, side, castSideDistance)) {
        climb.DrawLabel("Corner In Cast Hit found", wall.point, colors::blue, 0);
        // Normals point at the climber, so the wall it hangs on gives about -1 and is passed over.
        // One at a right angle gives 0 and stays in.
        const bool isSameWall = dot(context.transform->forward(), wall.normal) < -0.7f;
        if (isSameWall) continue;
        for (const Hit& top : climb.topsAbove(wall, hands.y + 1, castRadius, 1.5f)) {
            ClimbablePoint point{wall, top};
            // Snapped before the test below, so that room is checked at the place that will be
            // used.
            point.snapTo(point.grabPoint());
            if (top.normal.y < levelEnough || !climb.PositionFreeToClimb(point.horizontalHit, point.verticalHit))
                continue;
            climb.DrawSphere(point.verticalHit.point, 0.1f, colors::yellow, 1);
            // The first fit wins; places aren't ranked here.
            return point;
        }
    }
    return std::nullopt;
}

} // namespace toehold::Pellor::Climbing
