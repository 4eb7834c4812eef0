#pragma once

#include "core/bounds.h"
#include "physics/bullet.h"
#include "physics/geometry.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class btCollisionShape;
class btConvexShape;
class btTriangleMesh;

namespace toehold {

/// A collider's solid form at its world scale, and the exact tests against it.
///
/// Every convex form is a core (box, hull, segment, point) grown by a radius, and a mesh is a set of triangular cores.
/// The tests measure between cores with GJK, so no collision margin blurs an edge.
class Shape {
public:
    struct Touch {
        double distance = 0; ///< metres travelled; exactly 0 when the probe started inside
        btVector3 point;
        btVector3 normal;
    };

    static std::unique_ptr<Shape> box(Vec3 size);
    static std::unique_ptr<Shape> capsule(float coreLength, float radius); ///< along y
    static std::unique_ptr<Shape> hull(std::span<const Vec3> points);
    static std::unique_ptr<Shape> mesh(std::span<const Vec3> corners); ///< three for each triangle
    ~Shape();

    btCollisionShape& solid() const { return *solid_; }
    Bounds bounds() const;

    /// Where `probe` first touches this shape on its way along the unit `direction`.
    std::optional<Touch> sweep(const Capsule& probe, Vec3 direction, float distance) const;
    bool overlaps(const Capsule& probe) const;
    bool overlaps(const Shape& other) const;

    /// The surface in world space; round forms are approximated.
    void appendTriangles(std::vector<Triangle>& out) const;

    btTransform pose = btTransform::getIdentity();

private:
    Shape(std::unique_ptr<btCollisionShape> solid, double radius);

    /// Calls `visit` with each core that may reach into the given box of the shape's own space.
    template <class Visit> void forEachCore(const btVector3& min, const btVector3& max, Visit visit) const;
    bool overlapsCore(const btConvexShape& core, const btTransform& corePose, double radius) const;

    std::unique_ptr<btTriangleMesh> triangles_;
    std::unique_ptr<btCollisionShape> solid_;
    double radius_;
};

} // namespace toehold
