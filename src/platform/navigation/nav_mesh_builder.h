#pragma once

#include "navigation/nav_mesh.h"

namespace toehold {

/// Runs Recast over the scenery. Null when there is nowhere to walk.
std::unique_ptr<dtNavMesh> buildNavMesh(std::span<const Triangle> scenery, const Bounds& region, const Walker& walker);

} // namespace toehold
