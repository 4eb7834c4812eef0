/*
 * Answers questions about positions and ways with Detour queries over the mesh that buildNavMesh()
 * makes. Each question first snaps its points to a polygon through nearest(), since Detour starts
 * from polygon references, and ends early when nothing is near. The query keeps its search nodes
 * between calls and changes them even in const methods, so two threads must not ask one NavMesh at
 * once.
 */
#include "navigation/nav_mesh.h"

#include "core/fields.h"
#include "navigation/nav_mesh_builder.h"

#include <recastnavigation/DetourNavMeshQuery.h>

namespace toehold {
namespace {

constexpr int longestPath = 256; // polygons, and corners
constexpr float footReach = 2;   // metres that a walker may be off the mesh and still be put back on it

const dtQueryFilter everywhere;

} // namespace

void Walker::describe(Fields& f) { f("radius", radius)("height", height)("step", step)("steepest", steepest); }

NavMesh::NavMesh(std::span<const Triangle> scenery, const Bounds& region, const Walker& walker)
    : mesh_(buildNavMesh(scenery, region, walker)), query_(std::make_unique<dtNavMeshQuery>()),
      span_(distance(region.min, region.max)) {
    constexpr int searchNodes = 1024;
    if (mesh_) query_->init(mesh_.get(), searchNodes);
}

NavMesh::~NavMesh() = default;

std::optional<NavMesh::Spot> NavMesh::nearest(Vec3 point, float reach) const {
    Spot spot;
    const Vec3 extents(reach);
    // Detour searches a box, whose corners lie farther off than `reach`, hence the distance check
    // below: with a reach of 2, a hit 1.9 m off along both x and z is 2.7 m away and is turned
    // down. Without a mesh the polygon stays 0, which keeps callers from using a query that was
    // never set up.
    if (mesh_) query_->findNearestPoly(&point.x, &extents.x, &everywhere, &spot.polygon, &spot.point.x);
    if (spot.polygon == 0 || distance(spot.point, point) > reach) return {};
    return spot;
}

std::optional<Vec3> NavMesh::sample(Vec3 point, float reach) const {
    if (const auto spot = nearest(point, reach)) return spot->point;
    return {};
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to) const {
    const auto start = nearest(from, footReach);
    // The reach grows with the trip, so a destination far outside the box still snaps to the mesh:
    // 100 m away from a 30 by 8 by 30 box, it is about 143 m.
    const auto end = nearest(to, distance(from, to) + span_);
    if (!start || !end) return {};

    dtPolyRef polygons[longestPath];
    int count = 0;
    query_->findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &everywhere, polygons, &count,
                     longestPath);
    if (count == 0) return {};
    Vec3 goal = end->point;
    // A way that falls short ends in another polygon than the destination's, so the goal moves to
    // the nearest point of the last polygon reached.
    query_->closestPointOnPoly(polygons[count - 1], &end->point.x, &goal.x, nullptr);

    std::vector<Vec3> corners(longestPath);
    int cornerCount = 0;
    query_->findStraightPath(&start->point.x, &goal.x, polygons, count, &corners[0].x, nullptr, nullptr, &cornerCount,
                             longestPath);
    corners.resize(std::size_t(cornerCount));
    return corners;
}

Vec3 NavMesh::slide(Vec3 from, Vec3 to) const {
    const auto start = nearest(from, footReach);
    if (!start) return from;
    Vec3 reached = start->point;
    std::array<dtPolyRef, 16> crossed{};
    int count = 0;
    query_->moveAlongSurface(start->polygon, &start->point.x, &to.x, &everywhere, &reached.x, crossed.data(), &count,
                             int(crossed.size()));
    // moveAlongSurface() doesn't fit the height to the ground, so the result is sampled once more.
    return sample(reached, footReach).value_or(reached);
}

} // namespace toehold
