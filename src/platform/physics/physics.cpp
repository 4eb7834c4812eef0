/*
 * Answers casts and overlaps, and runs the physics part of each frame phase. A query first asks
 * the tree for colliders whose boxes come close, then applies the filter, and only then tests the
 * exact shape. The simulation step wraps the solver between the bodies' own begin and end work,
 * and looks for trigger overlaps last.
 */
#include "physics/physics.h"

#include "physics/collider_tree.h"
#include "physics/rigid_body.h"
#include "physics/shape.h"
#include "physics/solver.h"
#include "physics/trigger_tracker.h"
#include "scene/roster.h"

#include <algorithm>

namespace toehold {

Filter Filter::obstaclesOf(const Object& mover, Layer layer) {
    LayerMask layers;
    // One turn for each of the 32 layers that a mask is filled from here.
    for (Layer other; other.index < 32; ++other.index)
        if (layer.meets(other)) layers = layers | LayerMask::of(other);
    return {layers, Triggers::Ignore, &mover};
}

bool Filter::accepts(const Collider& collider) const {
    // The exception covers the whole hierarchy under that object, so a mover isn't stopped by
    // colliders on its own children.
    return layers.contains(collider.object().layer()) && !(collider.trigger && triggers == Triggers::Ignore) &&
           !(except && collider.object().isWithin(*except));
}

Physics::Physics()
    : tree_(std::make_unique<ColliderTree>()), solver_(std::make_unique<Solver>()),
      triggers_(std::make_unique<TriggerTracker>()) {}

Physics::~Physics() = default;

std::vector<Hit> Physics::castAll(const Capsule& probe, Vec3 direction, float distance, const Filter& filter) const {
    constexpr float farthest = 1e5f; // m; lets a caller pass infinity
    // With a unit direction, distances come out in metres whatever length the caller passed. A
    // zero direction has nowhere to go and finds nothing.
    direction = normalized(direction);
    distance = std::min(distance, farthest);
    std::vector<Hit> hits;
    if (isZero(direction)) return hits;

    for (Collider* collider : tree_->along(probe.bounds(), direction, distance)) {
        if (!filter.accepts(*collider)) continue;
        if (const auto touch = collider->shape().sweep(probe, direction, distance))
            hits.push_back({fromBullet(touch->point), fromBullet(touch->normal), float(touch->distance), collider});
    }
    // The candidates arrive in order of id, and a stable sort keeps that order between equal
    // distances, so ties resolve the same way each time.
    std::ranges::stable_sort(hits, {}, &Hit::distance);
    return hits;
}

Hit Physics::cast(const Capsule& probe, Vec3 direction, float distance, const Filter& filter) const {
    for (const Hit& hit : castAll(probe, direction, distance, filter))
        if (hit.distance > 0) return hit;
    return {};
}

std::vector<Handle<Collider>> Physics::overlap(const Capsule& probe, const Filter& filter) const {
    std::vector<Handle<Collider>> found;
    for (Collider* collider : tree_->within(probe.bounds()))
        if (filter.accepts(*collider) && collider->shape().overlaps(probe)) found.push_back(collider);
    return found;
}

std::vector<Handle<Collider>> Physics::overlapBox(const Bounds& box, const Filter& filter) const {
    // The shape is made around its own origin from the full size, so it has to be moved to the
    // box's centre before testing.
    const std::unique_ptr<Shape> probe = Shape::box(box.max - box.min);
    probe->pose.setOrigin(toBullet(box.centre()));
    std::vector<Handle<Collider>> found;
    for (Collider* collider : tree_->within(box))
        if (filter.accepts(*collider) && collider->shape().overlaps(*probe)) found.push_back(collider);
    return found;
}

std::vector<Triangle> Physics::fixedTriangles(const Bounds& region, LayerMask layers) const {
    std::vector<Triangle> triangles;
    // A collider without a body on its object or above is what counts as fixed. Its triangles are
    // added whole, so some may reach outside the region.
    for (const Collider* collider : tree_->within(region))
        if (Filter{layers, Triggers::Ignore}.accepts(*collider) && !collider->body())
            collider->shape().appendTriangles(triangles);
    return triangles;
}

void Physics::run(Phase phase) {
    const auto eachBody = [](void (RigidBody::*action)()) {
        for (RigidBody* body : Roster<RigidBody>::all()) (body->*action)();
    };
    switch (phase) {
    case Phase::BeforePhysicsStep:
        // The pose is taken between `followGround` and `markGround`, here as in the interpolation
        // phase; keep that order when adding an action.
        eachBody(&RigidBody::followGround);
        eachBody(&RigidBody::takeSimulatedPose);
        eachBody(&RigidBody::markGround);
        break;
    case Phase::Simulation: step(); break;
    case Phase::Interpolation:
        eachBody(&RigidBody::followGround);
        eachBody(&RigidBody::takeInterpolatedPose);
        eachBody(&RigidBody::markGround);
        break;
    case Phase::BeforeAnimation: eachBody(&RigidBody::followGround); break;
    default: break;
    }
}

void Physics::step() {
    const std::vector<RigidBody*>& bodies = Roster<RigidBody>::all();
    // Separate loops, so that every body has begun before the solver runs, and every one has ended
    // before overlaps are looked for.
    for (RigidBody* body : bodies) body->beginStep();
    solver_->step(bodies, *tree_);
    for (RigidBody* body : bodies) body->endStep();
    for (const RigidBody* body : bodies) triggers_->findOverlaps(*body, *tree_);
    // Comes once, after all bodies have been searched, so that it works from the complete set of
    // overlaps.
    triggers_->report();
}

} // namespace toehold
