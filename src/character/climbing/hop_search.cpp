/*
 * Gathers ledges within a hop of the hands and picks one as the target pose. The forward, sideways
 * and backward searches each sweep a tall capsule through CastLedgesOnDirection, which looks for a
 * top above each wall it meets, has rate judge the spot and appends what passes to
 * _availablePoints. For a backward hop, CheckBackLedgesAvailable then has to filter and re-weigh
 * that list before FoundBestLedge sorts it, since the sort reads the factors left there.
 */
#include "character/climbing/climb_ability.h"
#include "character/climbing/climb_jump_state.h"

// How `ClimbJumpState` chooses the ledge to hop to.
namespace toehold::Pellor::Climbing {
namespace {

/// While hanging, forward on the stick means up.
Vec3 askedDirection(const ClimbStateContext& context) {
    // Not normalized: a stick at (0.5, 0) gives a vector 0.5 long, which also halves the aim that
    // rate works out from it.
    return context.transform->right() * context.input.x + axis::up * context.input.y;
}

} // namespace

// A free hang, with no wall for the feet to push from, halves the reach.
float ClimbJumpState::hopReach(ClimbStateContext& context) const {
    return context.hangWeight() > freeHang ? maxJumpDistance / 2 : maxJumpDistance;
}

// Spreads the rows along the climber's right, from -maxJumpDistance up to one step short of
// +maxJumpDistance. With 4 iterations the offsets are -1, -0.5, 0 and 0.5 times that distance.
Vec3 ClimbJumpState::rowStart(ClimbStateContext& context, int row) const {
    const float offset = maxJumpDistance * (2 * float(row) / float(iterations) - 1);
    return context.grabPosition() + context.transform->right() * offset;
}

// Each sweep starts behind the hands and ends as far in front, so it finds ledges on both sides of
// the plane that the hands are in.
void ClimbJumpState::CastLedgesForward(ClimbStateContext& context) {
    const Vec3 forward = context.transform->forward();
    for (int row = 0; row < iterations; ++row)
        CastLedgesOnDirection(context, rowStart(context, row) - forward * maxForwardDistance, forward,
                              2 * maxForwardDistance, askedDirection(context), hopReach(context));
}

void ClimbJumpState::CastLedgesHorizontal(ClimbStateContext& context) {
    if (std::abs(context.input.x) < 0.1f) return;
    const Vec3 side = context.transform->right() * glm::sign(context.input.x);
    // Starts one radius behind the hands, because sweepForLedges drops whatever the probe already
    // touches at its start.
    const Vec3 start = context.grabPosition() - side * capsuleCastRadius;
    context.climb->DrawLabel("Side Jump [START]", start, debugColor, 1);
    context.climb->DrawLabel("Side Jump [END]", start + side * hopReach(context), debugColor, 1);
    // The sweep is full length even in a free hang; rate then refuses what lies beyond the halved
    // reach.
    CastLedgesOnDirection(context, start, side, maxJumpDistance, askedDirection(context), hopReach(context));
}

void ClimbJumpState::CastLedgesBack(ClimbStateContext& context) {
    const Vec3 back = -context.transform->forward();
    const float sweep = 2 * maxJumpBackDistance;
    for (int row = 0; row < iterations; ++row) {
        const Vec3 start = rowStart(context, row) - back * capsuleCastRadius;
        context.climb->DrawCapsule(start, start + back * sweep, capsuleCastRadius, colors::red, 1);
        // The aim is straight back, whatever the stick says, and the reach is maxJumpBackDistance
        // instead of hopReach.
        CastLedgesOnDirection(context, start, back, sweep, back, maxJumpBackDistance);
    }
}

void ClimbJumpState::CastLedgesOnDirection(ClimbStateContext& context, Vec3 center, Vec3 castDirection,
                                           float maxdistance, Vec3 inputDirection, float maxDistanceAllowed) {
    constexpr float levelEnough = 0.4f; // up to 66°
    Abilities::ClimbAbility& climb = *context.climb;
    // Reaches from minHeight to maxHeight around the center, so one sweep meets ledges at
    // different heights.
    const Capsule probe = Capsule::standing(center + axis::up * minHeight, maxHeight - minHeight, capsuleCastRadius);
    climb.DrawCapsule(probe.a, probe.b, probe.radius, debugColor, 1);

    for (const Hit& wall : climb.sweepForLedges(probe, castDirection, maxdistance)) {
        climb.DrawSphere(wall.point, 0.05f, debugColor, 1);
        for (const Hit& top :
             climb.topsAbove(wall, probe.b.y, climb.sphereCastRadius, maxHeight + std::abs(minHeight))) {
            if (top.normal.y < levelEnough) continue;
            ClimbablePoint point{wall, top};
            // Snapping comes before rating, so that distance, aim and free space are judged at the
            // final grip.
            point.snapTo(point.grabPoint(wall.normal));
            if (const std::optional<float> rating = rate(context, point, inputDirection, maxDistanceAllowed)) {
                point.factor = *rating;
                _availablePoints.push_back(point);
                climb.DrawSphere(point.verticalHit.point, 0.1f, colors::yellow, 1);
            }
        }
    }
}

/// Higher for a ledge that is better aimed at and farther away; nothing for one that can't be hopped to.
std::optional<float> ClimbJumpState::rate(ClimbStateContext& context, const ClimbablePoint& point, Vec3 inputDirection,
                                          float maxDistanceAllowed) const {
    const Abilities::ClimbAbility& climb = *context.climb;
    if (!climb.PositionFreeToClimb(point.horizontalHit, point.verticalHit)) return {};

    const Vec3 from = context.transform->position();
    const Vec3 way = climb.GetCharacterPositionOnLedge(point.horizontalHit, point.verticalHit) - from;
    const float span = length(way);
    const bool hangsFree = context.hangWeight() > freeHang;
    // The lower bound keeps the climber from hopping to the place where it already hangs, and
    // keeps a near-zero way out of the normalizing below.
    if (span > maxDistanceAllowed || span < (hangsFree ? minJumpDistance / 2 : 0.2f)) return {};
    if (hangsFree && std::abs(way.y) > maxHangHeightJump) return {};

    const float aim = dot(inputDirection, normalized(way));
    if (aim < 0.3f || climb.isIgnored(*point.verticalHit.collider)) return {};
    // A slim standing capsule must get from the present position to the new one without meeting an
    // obstacle.
    if (physics().cast(Capsule::standing(from, 1.8f, 0.2f), way, span, {jumpObstacleMask, Triggers::Ignore})) return {};
    // The aim scales the distance too: 0.9 at 2 m gives 2.7 and beats a perfect 1 at 1 m, which
    // gives 2.
    return aim + span * aim;
}

// Keeps walls that face the climber's back: their normals point against back, while the held
// wall's own normal points along it and is dropped. The height gap is added to the factor on each
// call, so call this once for each search.
void ClimbJumpState::CheckBackLedgesAvailable(ClimbStateContext& context) {
    const Vec3 back = -context.transform->forward();
    std::erase_if(_availablePoints,
                  [&](const ClimbablePoint& point) { return dot(point.horizontalHit.normal, back) > 0.1f; });
    for (ClimbablePoint& point : _availablePoints)
        point.factor += std::abs(context.grabPosition().y - point.verticalHit.point.y);
}

// Sorts the highest factor first, or the lowest for a backward hop, where distance and height gap
// count against a ledge. Ledges with equal factors stay in the order they were found. The target
// is left as it was when there are no candidates.
bool ClimbJumpState::FoundBestLedge(ClimbStateContext& context) {
    if (_availablePoints.empty()) return false;
    // Backward, the nearest ledge at the same height is the one meant.
    std::ranges::stable_sort(_availablePoints, {},
                             [&](const ClimbablePoint& point) { return _jumpBack ? point.factor : -point.factor; });
    _targetPos = context.climb->GetCharacterPositionOnLedge(best().horizontalHit, best().verticalHit);
    _targetRot = context.climb->GetCharacterRotationOnLedge(best().horizontalHit);
    return true;
}

} // namespace toehold::Pellor::Climbing
