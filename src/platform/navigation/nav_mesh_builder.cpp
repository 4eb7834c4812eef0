/*
 * Turns triangles into a Detour mesh of a single tile. findGround() makes voxels and drops those
 * where the walker doesn't fit, outline() draws polygons round what is left, and buildNavMesh()
 * adds finer heights and packs the result. Each stage reads what the one before it made, so the
 * order is fixed. A failing stage throws through require(), while ground without polygons is no
 * failure and gives null.
 */
#include "navigation/nav_mesh_builder.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <stdexcept>

namespace toehold {
namespace {

constexpr float cellWidth = 0.2f;   // metres
constexpr float cellHeight = 0.05f; // metres, and so the most that a walker floats above the ground

template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;

void require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("a navigation mesh could not be built; is its region too large?");
}

// Rounds to the nearest cell, because a quotient such as 1.6 / 0.05 may land just below 32 and
// would lose a cell if it were cut off. A step of 0.4 m is 8 cells.
int cellsHigh(float metres) { return int(std::lround(metres / cellHeight)); }

/// The voxels that a walker can stand on, kept its radius away from every edge.
Owned<rcCompactHeightfield> findGround(rcContext& context, std::span<const Triangle> scenery, const Bounds& region,
                                       const Walker& walker) {
    int width = 0, depth = 0;
    rcCalcGridSize(&region.min.x, &region.max.x, cellWidth, &width, &depth);
    const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    require(rcCreateHeightfield(&context, *solid, width, depth, &region.min.x, &region.max.x, cellWidth, cellHeight));

    const int height = cellsHigh(walker.height), step = cellsHigh(walker.step);
    for (const auto& [a, b, c] : scenery) {
        // The y of a unit normal is the cosine of the slope, so 40 degrees allows 0.766 and more.
        // The corners' winding counts: a face that looks down has a negative y. Steep faces are
        // still drawn, as unwalkable, so that they stand in the way.
        const bool walkable = normalized(cross(b - a, c - a)).y >= std::cos(radians(walker.steepest));
        require(
            rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, walkable ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid, step));
    }
    // This pass makes low obstacles walkable and the next two take ground away. It has to come
    // first, or it would undo what the ledge filter decided.
    rcFilterLowHangingWalkableObstacles(&context, step, *solid);
    rcFilterLedgeSpans(&context, height, step, *solid);
    rcFilterWalkableLowHeightSpans(&context, height, *solid);

    Owned<rcCompactHeightfield> ground(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    require(rcBuildCompactHeightfield(&context, height, step, *solid, *ground));
    // Queries treat the walker as a point, so its radius is cut from the ground here. Rounding up
    // keeps the gap wide enough: 0.5 m is 2.5 cells and takes 3.
    require(rcErodeWalkableArea(&context, int(std::ceil(walker.radius / cellWidth)), *ground));
    return ground;
}

Owned<rcPolyMesh> outline(rcContext& context, rcCompactHeightfield& ground) {
    // A cell covers 0.04 square metres, so lone patches under 0.64 square metres are dropped, and
    // regions under 16 are merged with a neighbour where possible. The outline may stray 0.26 m,
    // and its edges are split at 12 m.
    constexpr int smallestIsland = 16, smallestRegion = 400; // square cells
    constexpr float outlineError = 1.3f;                     // cells
    constexpr int longestEdge = 60;                          // cells
    // rcBuildRegions() grows its regions from this distance field, so the field must exist first.
    require(rcBuildDistanceField(&context, ground));
    require(rcBuildRegions(&context, ground, 0, smallestIsland, smallestRegion));
    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    require(rcBuildContours(&context, ground, outlineError, longestEdge, *contours));
    Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    // Without contours the mesh stays as it was allocated, with no polygons, which buildNavMesh()
    // reads as nowhere to walk.
    if (contours->nconts > 0) require(rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, *polygons));
    return polygons;
}

} // namespace

std::unique_ptr<dtNavMesh> buildNavMesh(std::span<const Triangle> scenery, const Bounds& region, const Walker& walker) {
    rcContext context(false);
    const auto ground = findGround(context, scenery, region, walker);
    const auto polygons = outline(context, *ground);
    if (polygons->npolys == 0) return nullptr;
    std::fill_n(polygons->flags, polygons->npolys, 1); // a query passes over polygons without a flag

    constexpr float sampleSpacing = 3 * cellWidth;
    const Owned<rcPolyMeshDetail> relief(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    // The polygons follow the ground only roughly. This samples heights every 0.6 m and adds
    // vertices where the surface is off by more than one cell's height.
    require(rcBuildPolyMeshDetail(&context, *polygons, *ground, sampleSpacing, cellHeight, *relief));

    dtNavMeshCreateParams tile{};
    tile.verts = polygons->verts;
    tile.vertCount = polygons->nverts;
    tile.polys = polygons->polys;
    tile.polyAreas = polygons->areas;
    tile.polyFlags = polygons->flags;
    tile.polyCount = polygons->npolys;
    tile.nvp = polygons->nvp;
    tile.detailMeshes = relief->meshes;
    tile.detailVerts = relief->verts;
    tile.detailVertsCount = relief->nverts;
    tile.detailTris = relief->tris;
    tile.detailTriCount = relief->ntris;
    // These three are in metres, whereas the Recast stages took cells. The vertices above are
    // still in cells, and the cell sizes and lower bound below place them in the world.
    tile.walkableHeight = walker.height;
    tile.walkableRadius = walker.radius;
    tile.walkableClimb = walker.step;
    tile.cs = cellWidth;
    tile.ch = cellHeight;
    rcVcopy(tile.bmin, polygons->bmin);
    rcVcopy(tile.bmax, polygons->bmax);

    unsigned char* bytes = nullptr;
    int size = 0;
    auto mesh = std::make_unique<dtNavMesh>();
    // With DT_TILE_FREE_DATA the mesh owns `bytes` once init() succeeds, so they must not be freed
    // here.
    require(dtCreateNavMeshData(&tile, &bytes, &size) && dtStatusSucceed(mesh->init(bytes, size, DT_TILE_FREE_DATA)));
    return mesh;
}

} // namespace toehold
