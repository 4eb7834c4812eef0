/*
 * Answers sweeps and overlaps against a collider's form by measuring distances between cores and
 * comparing them with the sum of the radii. Each query carries the probe or the other shape into
 * this shape's own space through `pose`, so `pose` must be current before the call. forEachCore
 * then hands over the single convex core, or the triangles of a mesh near the probe, and
 * gapBetween measures each; a sweep repeats that inside advance until it arrives. Sweep results go
 * back to world space at the end. Surface extraction shares only the core walk and the pose.
 */
#include "physics/shape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

namespace toehold {
namespace {

constexpr double skin = 1e-4;      // m; shallower than this is touching, not hitting, so a probe slides along a face
constexpr double tolerance = 1e-6; // m; a sweep has arrived when it is this close
constexpr double rayRadius = 1e-5; // m; a ray stops this short of a face, where the normal is still well defined
constexpr int maxRounds = 24;      // a flat face takes one round, a grazed edge about ten

// Measured between bare cores in the obstacle's space; callers compare `distance` with the radii
// themselves.
struct Gap {
    double distance;
    btVector3 point;  // on the obstacle's core
    btVector3 normal; // out of the obstacle
};

/// The shortest way between two cores, or nothing when they intersect.
std::optional<Gap> gapBetween(const btConvexShape& probe, const btTransform& probePose, const btConvexShape& obstacle) {
    btGjkEpaSolver2::sResults result;
    // The obstacle sits at the identity, so both witness points come out in its space.
    if (!btGjkEpaSolver2::Distance(&probe, probePose, &obstacle, btTransform::getIdentity(), {0, 1, 0}, result))
        return std::nullopt;
    const btVector3 across = result.witnesses[0] - result.witnesses[1];
    const double distance = across.length();
    // Below 1e-8 m the difference of the witnesses is too short to give a normal, so it counts as
    // an intersection.
    if (distance < tolerance / 100) return std::nullopt;
    return Gap{distance, result.witnesses[1], across / distance};
}

/// A capsule's segment in an obstacle's space.
struct Segment {
    Segment(const Capsule& capsule, const btTransform& space)
        : Segment(space.invXform(toBullet(capsule.a)), space.invXform(toBullet(capsule.b))) {}

    Segment(const btVector3& a, const btVector3& b) : core(0, a.distance(b)) {
        // A sphere or ray has a segment of no length, which can't be normalised. Its zero axis
        // marks it as a point, and its rotation stays the identity.
        axis = a.distance2(b) > 0 ? (b - a).normalized() : btVector3(0, 0, 0);
        pose.setOrigin((a + b) / 2);
        pose.setRotation(axis.isZero() ? btQuaternion::getIdentity() : shortestArcQuat({0, 1, 0}, axis).normalized());
    }

    btTransform poseAfter(const btVector3& travel) const {
        return btTransform(pose.getBasis(), pose.getOrigin() + travel);
    }

    btCapsuleShape core;
    btVector3 axis;
    btTransform pose;
};

/// A segment lying along a face touches it in many places. This picks the one nearest the segment's middle.
btVector3 middlemostContact(const Segment& segment, const btTransform& pose, const btConvexShape& obstacle,
                            const Gap& gap) {
    // Only a segment square to the normal can lie along a face; for a point or a tilted segment
    // the contact found is already the one.
    if (segment.axis.isZero() || std::abs(segment.axis.dot(gap.normal)) > 1e-4) return gap.point;
    const auto fromMiddle = gapBetween(btSphereShape(0), pose, obstacle);
    if (!fromMiddle) return gap.point;
    const btVector3 offset = fromMiddle->point - gap.point;
    // The middle's nearest point is taken only if it differs from the found one along the segment
    // alone. With an axis along x, an offset of (-2, 0, 0) passes, while (-2, 0, 0.1) keeps the
    // found point.
    return (offset - segment.axis * offset.dot(segment.axis)).length() < skin ? fromMiddle->point : gap.point;
}

/// Advances the segment until it is `reach` from the obstacle. The gap is convex in the distance travelled, so
/// stepping to where its tangent runs out never overshoots.
std::optional<Shape::Touch> advance(const Segment& segment, const btVector3& direction, double limit, double reach,
                                    const btConvexShape& obstacle) {
    // A touch is noted at `reach` but confirmed only at `certain`, a skin deeper, so a probe that
    // merely grazes reports nothing. With radii summing to 0.5 these are 0.5 and 0.4999; for a ray
    // against a box both are 1e-5.
    const double certain = std::max(reach - skin, rayRadius);
    std::optional<Shape::Touch> touch;
    double travelled = 0;
    for (int round = 0; round < maxRounds; ++round) {
        const btTransform pose = segment.poseAfter(direction * travelled);
        const auto gap = gapBetween(segment.core, pose, obstacle);
        // Already deeper than a touch at the start: distance 0 is reserved for this case, and the
        // normal just opposes the motion.
        if (round == 0 && (!gap || gap->distance < certain)) return Shape::Touch{0, pose.getOrigin(), -direction};
        if (!gap) return touch;
        // The floor of `tolerance` keeps a probe that starts in contact from reading as one that
        // started inside.
        if (!touch && gap->distance <= reach + tolerance)
            touch = {std::max(travelled, tolerance), middlemostContact(segment, pose, obstacle, *gap), gap->normal};
        if (gap->distance <= certain + tolerance) return touch;

        const double closing = -direction.dot(gap->normal);
        // As the gap is convex, once it stops shrinking it never shrinks again, so even a noted
        // touch is dropped as a graze.
        if (closing <= 0) return std::nullopt;
        // With a gap of 2.5, a reach of 0.5 and a closing rate of 0.5, the probe moves (2.5 - 0.5)
        // / 0.5 = 4 m.
        travelled += (gap->distance - (touch ? certain : reach)) / closing;
        // The touch must fall within the limit, but confirming it may take the probe up to `reach`
        // beyond.
        if (travelled > limit + (touch ? reach : 0)) return std::nullopt;
    }
    return touch;
}

// Adapts Bullet's triangle callback to a visitor. The triangle shape is a temporary, so a visitor
// must not keep a reference to it.
template <class Visit> struct TriangleVisitor final : btTriangleCallback {
    explicit TriangleVisitor(Visit& visit) : visit(visit) {}
    void processTriangle(btVector3* corners, int, int) override {
        visit(btTriangleShape(corners[0], corners[1], corners[2]));
    }
    Visit& visit;
};

/// Points on a convex core's surface, grown by `radius`, whose hull stands in for it.
std::vector<btVector3> outline(const btConvexShape& core, double radius) {
    std::vector<btVector3> points;
    if (const auto* polyhedron = dynamic_cast<const btPolyhedralConvexShape*>(&core)) {
        // The radius is left out here because boxes and hulls are built with a radius of 0.
        for (int i = 0; i < polyhedron->getNumVertices(); ++i) polyhedron->getVertex(i, points.emplace_back());
        return points;
    }
    // The sign of y picks which end of a capsule's segment supports the point. The rings at ±0.01
    // therefore put a nearly level ring at each end, where y = 0 would serve only one; ±2 gives
    // the poles, eight times over.
    for (const double y : {-2.0, -1.0, -0.01, 0.01, 1.0, 2.0})
        for (int i = 0; i < 8; ++i) {
            const double ring = std::abs(y) < 2 ? 1 : 0, angle = i * SIMD_PI / 4;
            const btVector3 out = btVector3(ring * std::cos(angle), y, ring * std::sin(angle)).normalized();
            points.push_back(core.localGetSupportingVertexWithoutMargin(out) + out * radius);
        }
    return points;
}

} // namespace

Shape::Shape(std::unique_ptr<btCollisionShape> solid, double radius) : solid_(std::move(solid)), radius_(radius) {
    // Bullet keeps a box's core one margin inside its faces, so without this the core would be too
    // small. A capsule keeps its margin, which is its radius.
    if (radius == 0) solid_->setMargin(0);
}

Shape::~Shape() = default;

std::unique_ptr<Shape> Shape::box(Vec3 size) {
    return std::unique_ptr<Shape>(new Shape(std::make_unique<btBoxShape>(toBullet(size) / 2), 0));
}

std::unique_ptr<Shape> Shape::capsule(float coreLength, float radius) {
    // Bullet takes the radius first, and its height runs between the centres of the two caps, as
    // `coreLength` does.
    return std::unique_ptr<Shape>(new Shape(std::make_unique<btCapsuleShape>(radius, coreLength), radius));
}

std::unique_ptr<Shape> Shape::hull(std::span<const Vec3> points) {
    btConvexHullComputer corners;
    // Needs at least one point, as it takes the address of the first.
    corners.compute(&points[0].x, sizeof(Vec3), int(points.size()), 0, 0);
    auto hull = std::make_unique<btConvexHullShape>();
    // The hull computer rounds its vertices to a grid, so take the originals that it chose.
    for (int i = 0; i < corners.original_vertex_index.size(); ++i)
        hull->addPoint(toBullet(points[size_t(corners.original_vertex_index[i])]), false);
    // The cached box includes the margin and addPoint was told not to update it, so the margin
    // must be set before the recalculation.
    hull->setMargin(0);
    hull->recalcLocalAabb();
    return std::unique_ptr<Shape>(new Shape(std::move(hull), 0));
}

std::unique_ptr<Shape> Shape::mesh(std::span<const Vec3> corners) {
    auto soup = std::make_unique<btTriangleMesh>();
    // One or two corners left over at the end are ignored: seven corners make two triangles.
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
        soup->addTriangle(toBullet(corners[i]), toBullet(corners[i + 1]), toBullet(corners[i + 2]));
    std::unique_ptr<Shape> shape(new Shape(std::make_unique<btBvhTriangleMeshShape>(soup.get(), true), 0));
    // Bullet's mesh shape only refers to the triangle data, so the Shape owns it too. `triangles_`
    // is declared before `solid_` and thus destroyed after it.
    shape->triangles_ = std::move(soup);
    return shape;
}

Bounds Shape::bounds() const {
    btVector3 min, max;
    solid_->getAabb(pose, min, max);
    return {fromBullet(min), fromBullet(max)};
}

template <class Visit> void Shape::forEachCore(const btVector3& min, const btVector3& max, Visit visit) const {
    // A convex form is visited once whatever the box; only a mesh uses it to pick triangles.
    if (solid_->isConvex()) return visit(static_cast<const btConvexShape&>(*solid_));
    TriangleVisitor<Visit> visitor(visit);
    static_cast<const btConcaveShape&>(*solid_).processAllTriangles(&visitor, min, max);
}

std::optional<Shape::Touch> Shape::sweep(const Capsule& probe, Vec3 direction, float distance) const {
    const Segment segment(probe, pose);
    // A vector times a matrix applies the transpose, here the inverse rotation, which turns the
    // world direction into the shape's space.
    const btVector3 way = toBullet(direction).normalized() * pose.getBasis();
    const double reach = std::max(radius_ + probe.radius, rayRadius);

    btVector3 min, max;
    segment.core.getAabb(segment.pose, min, max);
    min.setMin(min + way * distance);
    max.setMax(max + way * distance);
    const btVector3 padding(reach, reach, reach);

    // Touches within 1e-5 m tie, as on triangles sharing an edge, and the one nearer the probe's
    // middle wins. If either distance is 0 they are compared plainly, so starting inside beats a
    // touch at 1e-6.
    const auto comesBefore = [&](const Touch& a, const Touch& b) {
        if (std::abs(a.distance - b.distance) > skin / 10 || a.distance * b.distance == 0)
            return a.distance < b.distance;
        const btVector3 middle = segment.poseAfter(way * a.distance).getOrigin();
        return a.point.distance2(middle) < b.point.distance2(middle);
    };
    std::optional<Touch> first;
    forEachCore(min - padding, max + padding, [&](const btConvexShape& core) {
        // Later cores need not be followed past the best touch so far; the extra skin lets near
        // ties through to comesBefore.
        const auto touch = advance(segment, way, first ? first->distance + skin : distance, reach, core);
        if (touch && (!first || comesBefore(*touch, *first))) first = touch;
    });
    if (first) {
        // Moves the point from the core to the real surface. A probe that started inside has no
        // surface point, so its middle stays.
        if (first->distance > 0) first->point += first->normal * radius_;
        first->point = pose * first->point;
        first->normal = pose.getBasis() * first->normal;
    }
    return first;
}

bool Shape::overlapsCore(const btConvexShape& core, const btTransform& corePose, double radius) const {
    btVector3 min, max;
    core.getAabb(corePose, min, max);
    const btVector3 padding(radius, radius, radius);
    bool found = false;
    forEachCore(min - padding, max + padding, [&](const btConvexShape& own) {
        // Bullet's triangle walk can't be stopped early, so the remaining cores are skipped here.
        if (found) return;
        const auto gap = gapBetween(core, corePose, own);
        // Radii of 0.5 and 0.25 overlap below a gap of 0.7499. With no radii the threshold is
        // negative, and only intersecting cores count.
        found = !gap || gap->distance < radius + radius_ - skin;
    });
    return found;
}

bool Shape::overlaps(const Capsule& probe) const {
    const Segment segment(probe, pose);
    return overlapsCore(segment.core, segment.pose, probe.radius);
}

bool Shape::overlaps(const Shape& other) const {
    // A mesh can't serve as the moving core, so the roles swap; two meshes report no overlap.
    if (!other.solid_->isConvex()) return solid_->isConvex() && other.overlaps(*this);
    return overlapsCore(static_cast<const btConvexShape&>(*other.solid_), pose.inverseTimes(other.pose), other.radius_);
}

void Shape::appendTriangles(std::vector<Triangle>& out) const {
    const auto world = [&](const btVector3& point) { return fromBullet(pose * point); };
    if (!solid_->isConvex()) {
        const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        return forEachCore(-everywhere, everywhere, [&](const btConvexShape& core) {
            // Holds because a shape that isn't convex reaches this visitor through
            // TriangleVisitor, which passes triangle shapes.
            const btVector3* corners = static_cast<const btTriangleShape&>(core).m_vertices1;
            out.push_back({world(corners[0]), world(corners[1]), world(corners[2])});
        });
    }
    const std::vector<btVector3> points = outline(static_cast<const btConvexShape&>(*solid_), radius_);
    btConvexHullComputer hull;
    hull.compute(&points[0].x(), sizeof(btVector3), int(points.size()), 0, 0);
    // Maps back to the input points, past the hull computer's rounding.
    const auto corner = [&](int vertex) { return world(points[size_t(hull.original_vertex_index[vertex])]); };
    for (int face = 0; face < hull.faces.size(); ++face) {
        const auto* first = &hull.edges[hull.faces[face]];
        const int hub = first->getSourceVertex();
        // Cuts the face into a fan around its first corner and stops at the edge that returns
        // there: corners 0, 1, 2, 3 give (0, 1, 2) and (0, 2, 3), both in the face's winding.
        for (auto* edge = first->getNextEdgeOfFace(); edge->getTargetVertex() != hub; edge = edge->getNextEdgeOfFace())
            out.push_back({corner(hub), corner(edge->getSourceVertex()), corner(edge->getTargetVertex())});
    }
}

} // namespace toehold
