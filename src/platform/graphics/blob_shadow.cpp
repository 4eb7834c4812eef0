#include "graphics/blob_shadow.h"

#include "physics/physics.h"
#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(BlobShadow);

void BlobShadow::describe(Fields& f) { f("radius", radius)("darkness", darkness)("reach", reach)("ground", ground); }

void BlobShadow::onEnable() { Roster<BlobShadow>::join(this); }

void BlobShadow::onDisable() { Roster<BlobShadow>::leave(this); }

std::optional<BlobShadow::Spot> BlobShadow::spot() const {
    // As wide as a pair of feet, so that the spot is on a platform whenever the landing would be.
    constexpr float footprint = 0.2f;
    const Vec3 feet = object().position();
    const Hit hit = physics().cast(Capsule::sphere(feet + axis::up * (2 * footprint), footprint), axis::down, reach,
                                   {ground, Triggers::Ignore, &object()});
    if (!hit) return {};
    const float drop = std::max(feet.y - hit.point.y, 0.0f);
    const float airborne = fractionBetween(0, 1, drop);
    return Spot{
        {feet.x, hit.point.y, feet.z}, radius * (1 - 0.15f * airborne), darkness * (0.6f + 0.4f * airborne), drop};
}

} // namespace toehold
