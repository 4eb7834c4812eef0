/*
 * Measures the curve once on waking, as a table of distances against the curve's parameter. Each
 * physics step then moves a distance on and looks the parameter up, which keeps the speed steady
 * however unevenly the points lie. place() needs that table, so onWake() fills it first.
 */
#include "navigation/spline_follower.h"

#include "scene/component_registry.h"

namespace toehold {

TOEHOLD_COMPONENT(SplineFollower);

void SplineFollower::describe(Fields& f) {
    f("points", points)("speed", speed)("start", start);
    if (points.size() < 3 || std::ranges::adjacent_find(points) != points.end())
        f.source().fail("a spline needs at least three points, each apart from the one before");
}

Vec3 SplineFollower::pointAt(float along) const {
    // Catmull-Rom
    const auto point = [&](std::size_t offset) {
        // Adding the size before taking 1 keeps the unsigned sum from wrapping: at 0 with five
        // points, offset 0 gives 4, the last point. Values past the end come round to the start.
        return points[(std::size_t(along) + points.size() + offset - 1) % points.size()];
    };
    const Vec3 a = point(0), b = point(1), c = point(2), d = point(3);
    const float t = glm::fract(along);
    return b + 0.5f * t * (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a)));
}

void SplineFollower::onWake() {
    constexpr int piecesPerSpan = 64;
    milestones_ = {{0, 0}};
    for (std::size_t i = 1; i <= points.size() * piecesPerSpan; ++i) {
        const Milestone last = milestones_.back();
        const float along = float(i) / piecesPerSpan;
        milestones_.push_back({last.distance + distance(pointAt(last.along), pointAt(along)), along});
    }
    travelled_ = start * milestones_.back().distance;
    place();
}

void SplineFollower::onPhysicsStep() {
    travelled_ += speed * deltaTime();
    place();
}

void SplineFollower::place() {
    // glm::mod() rounds down, so going backwards works too: -1 on a lap of 100 m becomes 99.
    travelled_ = glm::mod(travelled_, milestones_.back().distance);
    // Leaving out the first and last milestones keeps both next[-1] and *next within the table,
    // even at 0 or at a full lap.
    const auto next =
        std::ranges::upper_bound(milestones_.begin() + 1, milestones_.end() - 1, travelled_, {}, &Milestone::distance);
    const float along =
        blend(next[-1].along, next->along, fractionBetween(next[-1].distance, next->distance, travelled_));
    constexpr float glance = 0.01f;
    const Vec3 position = pointAt(along);
    object().setLocalTransform({position, lookRotation(pointAt(along + glance) - position), object().localScale()});
}

} // namespace toehold
