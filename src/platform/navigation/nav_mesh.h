#pragma once

#include "physics/geometry.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace toehold {

class Fields;

/// The body that a navigation mesh leaves room for.
struct Walker {
    float radius = 0.6f; ///< metres
    float height = 1.6f; ///< metres
    float step = 0.4f;   ///< metres that it can step up or down
    float steepest = 40; ///< degrees

    void describe(Fields& f);
};

/// The ground on which a walker can stand, and the ways across it.
class NavMesh {
public:
    /// Where no ground is found, the mesh is empty and finds nothing.
    NavMesh(std::span<const Triangle> scenery, const Bounds& region, const Walker& walker);
    ~NavMesh();

    /// The nearest point of the mesh, if one is within `reach` metres.
    std::optional<Vec3> sample(Vec3 point, float reach) const;

    /// The corners of the shortest way, both ends included. Where `to` can't be reached it ends as near as it can.
    /// Empty when `from` is far from the mesh.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

    /// Where a small step towards `to` ends: on the ground, having slid along any edge in the way.
    Vec3 slide(Vec3 from, Vec3 to) const;

private:
    struct Spot {
        unsigned polygon = 0;
        Vec3 point{0};
    };
    std::optional<Spot> nearest(Vec3 point, float reach) const;

    std::unique_ptr<dtNavMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery> query_;
    float span_; ///< metres from corner to corner
};

} // namespace toehold
