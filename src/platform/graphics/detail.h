#pragma once

#include <vector>

namespace toehold {

struct Mesh;

/// For each triangle, the size in metres of the detail that it belongs to. Leaving out all triangles below some size
/// gives a cheaper mesh for the distance: bevels go first, then whole nails, ropes and leaves, and nothing is left
/// with holes that could be seen.
std::vector<float> detailSizes(const Mesh& mesh);

} // namespace toehold
