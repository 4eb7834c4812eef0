#include "physics/footing.h"

#include "physics/physics.h"

namespace toehold {
namespace {

constexpr float skin = 0.01f;        // m; a thinner probe starts clear of whatever the capsule leans on
constexpr float walkingSpeed = 0.3f; // m/s; any slower and it slips off a step's edge instead of perching there

Capsule thinner(const Capsule& form) { return {form.a, form.b, form.radius - skin}; }

/// What lies within `reach` beneath the capsule. The distance is negative where the capsule has sunk into it.
Hit findBelow(const Capsule& form, float reach, const Filter& obstacles) {
    Hit hit = physics().cast(thinner(form), axis::down, reach + 2 * skin, obstacles);
    if (hit) hit.distance -= skin / std::max(hit.normal.y, 0.1f);
    return hit;
}

} // namespace

float Footing::liftFor(const Capsule& form, Vec3 motion, const Filter& obstacles) const {
    if (isZero(motion)) return 0;
    const Capsule ahead = form.movedBy(motion + axis::up * stepHeight);
    const Hit landing = findBelow(ahead, stepHeight, obstacles);
    const float lift = stepHeight - landing.distance;
    if (!landing || lift <= 0 || !(isWalkable(landing.normal) || isStepEdge(form, landing, obstacles))) return 0;
    return physics().cast(thinner(form), axis::up, lift, obstacles) ? 0 : lift;
}

Hit Footing::findGround(const Capsule& form, Vec3 velocity, bool stood, const Filter& obstacles) const {
    const Hit below = findBelow(form, stood ? stepHeight : 0, obstacles);
    if (!below || (!stood && velocity.y > 0 && dot(velocity, below.normal) > takeOffSpeed)) return {};

    const bool onStairs = stood && length(horizontal(velocity)) > walkingSpeed;
    return isWalkable(below.normal) || (onStairs && isStepEdge(form, below, obstacles)) ? below : Hit{};
}

bool Footing::isTooSteep(const Hit& hit, const Filter& obstacles) const {
    return hit.normal.y > 0 && !isWalkable(hit.normal) && !isRim(hit, obstacles);
}

/// Whether a walkable face begins just behind the point.
bool Footing::isRim(const Hit& hit, const Filter& obstacles) const {
    const Vec3 behind = hit.point - normalized(horizontal(hit.normal)) * skin;
    const Hit tread = physics().ray(behind + axis::up * stepHeight, axis::down, stepHeight + skin, obstacles);
    return tread && isWalkable(tread.normal);
}

/// Whether `edge` is a rim no more than a step above the floor beneath the capsule.
bool Footing::isStepEdge(const Capsule& form, const Hit& edge, const Filter& obstacles) const {
    const Vec3 above{form.a.x, edge.point.y + stepHeight, form.a.z};
    const Hit floor = physics().ray(above, axis::down, 2 * stepHeight + skin, obstacles);
    return floor && isWalkable(floor.normal) && isRim(edge, obstacles);
}

} // namespace toehold
