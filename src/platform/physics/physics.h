#pragma once

#include "physics/collider.h"
#include "scene/world.h"

namespace toehold {

class ColliderTree;
class Solver;
class TriggerTracker;

/// What a cast met. One that met nothing has no collider.
struct Hit {
    Vec3 point{0};
    Vec3 normal{0};     ///< out of the collider
    float distance = 0; ///< m along the cast; exactly 0 when the cast began inside the collider
    Handle<Collider> collider;

    explicit operator bool() const { return collider != nullptr; }
};

enum class Triggers { Include, Ignore };

/// Which colliders a query sees.
struct Filter {
    LayerMask layers = LayerMask::castByDefault();
    Triggers triggers = Triggers::Include;
    const Object* except = nullptr; ///< leaves out this object and all beneath it

    /// The solid colliders, other than its own, that stop an object on that layer.
    static Filter obstaclesOf(const Object& mover, Layer layer);

    bool accepts(const Collider& collider) const;
};

/// Moves the bodies and answers queries. A direction need not be of unit length.
class Physics final : public System {
public:
    Vec3 gravity{0, -9.81f, 0}; ///< m/s²

    Physics();
    ~Physics() override;

    /// The nearest hit, passing over colliders that the cast begins inside.
    Hit cast(const Capsule& probe, Vec3 direction, float distance, const Filter& filter = {}) const;
    Hit ray(Vec3 origin, Vec3 direction, float distance, const Filter& filter = {}) const {
        return cast(Capsule::sphere(origin, 0), direction, distance, filter);
    }

    /// One hit for each collider on the way, nearest first.
    std::vector<Hit> castAll(const Capsule& probe, Vec3 direction, float distance, const Filter& filter = {}) const;

    /// The colliders that `probe` reaches into by more than a touch.
    std::vector<Handle<Collider>> overlap(const Capsule& probe, const Filter& filter = {}) const;
    std::vector<Handle<Collider>> overlapBox(const Bounds& box, const Filter& filter = {}) const;
    bool overlapsAny(const Capsule& probe, const Filter& filter = {}) const { return !overlap(probe, filter).empty(); }

    /// The surfaces of the solid colliders without a body that reach into `region`, as for a navigation mesh.
    /// On a convex collider, cross(b - a, c - a) points outward.
    std::vector<Triangle> fixedTriangles(const Bounds& region, LayerMask layers = LayerMask::all()) const;

    void run(Phase phase) override;

    ColliderTree& tree() const { return *tree_; }

private:
    void step();

    std::unique_ptr<ColliderTree> tree_;
    std::unique_ptr<Solver> solver_;
    std::unique_ptr<TriggerTracker> triggers_;
};

inline Physics& physics() { return world().system<Physics>(); }

} // namespace toehold
