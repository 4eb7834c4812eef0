/*
 * Finds a ledge to grab, keeps the grip up to date and measures the room around it. HasLedge
 * searches all round the hands for a new ledge, while HasCurrentLedge looks ahead for the one
 * already held. Both end in takeGrip, which stores the collider and its two hits and then places
 * the anchors for hands and body through UpdateClimbHit. CheckLedgeSide and HasWall read that
 * stored grip, so they depend on one having been taken.
 */
#include "character/climbing/climb_ability.h"

// How `ClimbAbility` finds a ledge and keeps hold of it. Each search casts at a wall, then down onto the top above.
namespace toehold::Pellor::Abilities {

using Climbing::ClimbablePoint;
using Climbing::CornerSide;

namespace {

constexpr float levelEnough = 0.5f; // a top may slope by 60°
constexpr float blockTime = 1;      // seconds
constexpr float regripReach = 3;    // m that the casts for a held ledge's top go down

} // namespace

// A hit at distance 0 is a collider that the probe touched before it moved, so it doesn't tell
// where the face was met. Callers therefore start their probes some way back.
std::vector<Hit> ClimbAbility::sweepForLedges(const Capsule& probe, Vec3 direction, float distance) const {
    std::vector<Hit> hits = physics().castAll(probe, direction, distance, {climbMask});
    std::erase_if(hits, [](const Hit& hit) { return hit.distance == 0; });
    return hits;
}

// Drops a sphere from the given height over the point where the wall was hit. The height has to
// clear the top, or the sphere starts in contact and the hit is discarded. Tops of other colliders
// don't count.
std::vector<Hit> ClimbAbility::topsAbove(const Hit& wall, float height, float radius, float distance) const {
    std::vector<Hit> tops =
        sweepForLedges(Capsule::sphere({wall.point.x, height, wall.point.z}, radius), axis::down, distance);
    std::erase_if(tops, [&](const Hit& top) { return top.collider != wall.collider; });
    return tops;
}

bool ClimbAbility::isIgnored(const Collider& ledge) const {
    return std::ranges::find(ignoreTags, ledge.object().tag) != ignoreTags.end();
}

// The x offset goes out from the wall and the y offset goes up. With (0.3, -1.5) and a top at
// height 3, the character's origin is at height 1.5, 0.3 m off the face. Flattening the normal
// keeps a leaning wall from altering the height.
Vec3 ClimbAbility::GetCharacterPositionOnLedge(const Hit& horHit, const Hit& topHit) const {
    return topHit.point + axis::up * offsetOnLedge.y + normalized(horizontal(horHit.normal)) * offsetOnLedge.x;
}

Quat ClimbAbility::GetCharacterRotationOnLedge(const Hit& horHit) const {
    return lookRotation(-normalized(horizontal(horHit.normal)));
}

// Tests the capsule at its current size, so the answer can change when the character's capsule is
// resized.
bool ClimbAbility::PositionFreeToClimb(const Hit& horHit, const Hit& topHit) const {
    const Capsule body = Capsule::standing(GetCharacterPositionOnLedge(horHit, topHit), _capsule->GetCapsuleHeight(),
                                           _capsule->GetCapsuleRadius());
    return !physics().overlapsAny(body, {obstacleMask, Triggers::Ignore});
}

// Success has a side effect: the best ledge becomes the current grip. The cheap overlap test comes
// first, to skip the whole ring of casts when nothing climbable is near.
bool ClimbAbility::HasLedge() {
    const Vec3 hands = grabReference->position(), forward = object().forward();
    if (!physics().overlapsAny(Capsule::sphere(hands, globalRadiusDetection), {climbMask})) return false;

    // The blocked ledge is passed over for blockTime, after which it can be caught again.
    const Collider* blocked = now() - _timeBlockStarted < blockTime ? _ledgeBlocked.get() : nullptr;
    const Capsule probe = Capsule::around(hands, capsuleHeight / 2 - capsuleRadius, capsuleRadius);
    std::optional<ClimbablePoint> best;
    for (int i = 0; i < capsuleCastIterations; ++i) {
        // Spreads the casts evenly over a full circle; 8 iterations would put them 45° apart.
        const float angle = 2 * pi * float(i) / float(capsuleCastIterations);
        const Vec3 way{std::cos(angle), 0, std::sin(angle)};
        for (const Hit& wall :
             sweepForLedges(probe.movedBy(-way * capsuleCastDistance), way, 2 * capsuleCastDistance)) {
            // A normal that points the way the character faces belongs to a wall it has its back
            // to.
            if (wall.collider == blocked || isIgnored(*wall.collider) || dot(forward, wall.normal) > 0.1f) continue;
            for (const Hit& top :
                 topsAbove(wall, hands.y + sphereCastMaxHeight, sphereCastRadius, sphereCastDistance)) {
                if (top.normal.y < levelEnough) continue;
                ClimbablePoint point{wall, top};
                // A grab point faces away from its wall, so one that suits the character points
                // against its forward direction.
                if (const Object* fixed = point.grabPoint(); fixed && dot(fixed->forward(), forward) < 0.2f)
                    point.snapTo(fixed);
                // 1 for a wall faced squarely, falling towards 0 as it turns side-on.
                point.factor = dot(forward, -point.horizontalHit.normal);
                // The overlap test comes last, so it runs only for points that would beat the best
                // so far.
                if ((!best || point.factor > best->factor) &&
                    PositionFreeToClimb(point.horizontalHit, point.verticalHit))
                    best = point;
            }
        }
    }
    if (!best) return false;
    takeGrip(*best);
    _lastHitPoint = _targetClimbCharPos.position();
    return true;
}

// With a collider held, only that collider can renew the grip; otherwise the first usable ledge
// ahead is taken. Either way a success refreshes the stored hits, and when no wall yields a grip
// the climb state is reset.
bool ClimbAbility::HasCurrentLedge() {
    const Vec3 hands = grabReference->position();
    const Capsule probe = Capsule::around(hands, sideCastHeight / 2 - sideCastRadius, capsuleRadius);
    DrawCapsule(probe.a, probe.b, probe.radius, colors::red, 0);

    for (const Hit& wall : sweepForLedges(probe, object().forward(), capsuleCastDistance)) {
        const auto overTheFace = [&](Hit top) {
            // Takes only the height from the top hit. The rays may land well in over the ledge,
            // but the hands belong on its face.
            top.point = {wall.point.x, top.point.y, wall.point.z};
            return ClimbablePoint{wall, top};
        };
        if (_currentCollider) {
            const std::optional<Hit> top = wall.collider == _currentCollider ? topOfHeldLedge(wall) : std::nullopt;
            if (!top) continue;
            if (isIgnored(*_currentCollider)) return false;
            takeGrip(overTheFace(*top));
            return true;
        }
        for (const Hit& top : topsAbove(wall, hands.y + sphereCastMaxHeight, sphereCastRadius, regripReach)) {
            if (top.normal.y < levelEnough || !PositionFreeToClimb(wall, top)) continue;
            ClimbablePoint point = overTheFace(top);
            takeGrip(point.snapTo(point.grabPoint()));
            return true;
        }
    }
    ResetClimbVars();
    return false;
}

/// Feels for the top with a row of rays that marches from above the hands out over the ledge.
std::optional<Hit> ClimbAbility::topOfHeldLedge(const Hit& wall) const {
    constexpr int rays = 20;
    constexpr float spacing = 0.05f; // m
    for (int i = 0; i < rays; ++i) {
        // Starts 1 m above the hands and steps forward to 0.95 m at the last ray. Each ray drops 3
        // m, so it reaches 2 m below the hands. The first fitting top wins, which is the one
        // nearest the climber.
        const Vec3 origin = grabReference->position() + axis::up + object().forward() * spacing * float(i);
        for (const Hit& top : sweepForLedges(Capsule::sphere(origin, 0), axis::down, regripReach))
            if (top.collider == wall.collider && top.normal.y >= levelEnough && PositionFreeToClimb(wall, top))
                return top;
    }
    return std::nullopt;
}

// The fields must be set before UpdateClimbHit, which works from them.
void ClimbAbility::takeGrip(const ClimbablePoint& point) {
    _currentCollider = point.verticalHit.collider;
    _currentHorizontalHit = point.horizontalHit;
    _currentTopHit = point.verticalHit;
    DrawSphere(_currentTopHit.point, 0.05f, colors::green, 0);
    UpdateClimbHit();
}

void ClimbAbility::UpdateClimbHit() {
    Object* ledge = &_currentCollider->object();
    // A still hang keeps its grip, so that the casts' rounding never shakes it.
    const bool settled = std::abs(_localCoordMove.x) <= 0.4f && _climbTargetHit.carrier() == ledge &&
                         IsAbilityRunning() && now() - StartTime() >= shortestRun;
    if (!settled) _climbTargetHit.place(ledge, _currentTopHit.point, lookRotation(_currentHorizontalHit.normal));
    // The body's target is renewed even when the hands' anchor is left alone.
    _targetClimbCharPos.place(ledge, hangPosition(), GetCharacterRotationOnLedge(grip()));
}

void ClimbAbility::CheckLedgeSide() {
    CastShimmy(left_.distanceToShimmy, -1);
    CastShimmy(right_.distanceToShimmy, 1);
}

// Measures the room to one side by probing from the far end inwards. Each miss overwrites the
// result, so the innermost one remains: with a range of 0.6 and 3 iterations the offsets are 0.6,
// 0.4 and 0.2, and misses at the first two give 0.4. With no miss the full range stands.
void ClimbAbility::CastShimmy(float& shimmyDistance, int direction) {
    const auto isHeldFace = [&](const Hit& hit) {
        // The normal must be within about 45° of the held one, so a corner of the same collider
        // ends the ledge as well.
        return hit.collider == _currentCollider && dot(_currentHorizontalHit.normal, hit.normal) >= 0.7f;
    };
    shimmyDistance = sideCastRange;
    for (int i = 0; i < sideCastIterations; ++i) {
        const float offset = sideCastRange - sideCastRange / float(sideCastIterations) * float(i);
        const Vec3 center = grabReference->position() + object().right() * float(direction) * offset;
        const Capsule probe = Capsule::around(center, sideCastHeight / 2 - sideCastRadius, sideCastRadius);
        if (std::ranges::any_of(sweepForLedges(probe, object().forward(), capsuleCastDistance), isHeldFace)) continue;
        shimmyDistance = offset;
        DrawCapsule(probe.a, probe.b, probe.radius, debugColor, 0);
    }
    // Multiplying by the direction makes a push towards this side positive: -0.5 on the left gives
    // 0.5. Running short of room while pushing that way starts the turn round the corner.
    if (shimmyDistance <= sideCastRange * _shimmyMinRatio && _localCoordMove.x * float(direction) >= 0.2f)
        CornerOut(direction > 0 ? CornerSide::Right : CornerSide::Left);
}

// Tells whether there is a wall for the feet. On a settled grip it tests from the hang position
// and along the held normal; during a tween, or without a grip, from where the body actually is.
bool ClimbAbility::HasWall() const {
    const bool onGrip = _currentHorizontalHit && !tween_.isRunning();
    const Capsule legs =
        Capsule::standing(onGrip ? hangPosition() : object().position(), footCapsuleHeight, footCastRadius);
    DrawCapsule(legs.a, legs.b, legs.radius, colors::cyan, 0);
    const Vec3 intoWall = onGrip ? -_currentHorizontalHit.normal : object().forward();
    const Hit wall = physics().cast(legs, intoWall, footCastDistance, {footMask});
    if (wall) DrawSphere(wall.point, 0.05f, colors::cyan, 0);
    return bool(wall);
}

} // namespace toehold::Pellor::Abilities
