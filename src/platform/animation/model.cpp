/*
 * Finds models by name and measures the box around their vertices.
 */
#include "animation/model.h"

#include "core/assets.h"

#include <limits>

namespace toehold {

Model Model::load(const std::string& name) { return readModel(assetPath("models/" + name + ".glb")); }

void Model::updateBounds() {
    // Opposite extremes let the first vertex set both corners; without meshes the box is a point
    // at zero.
    boundsMin = Vec3(meshes.empty() ? 0 : std::numeric_limits<float>::max());
    boundsMax = -boundsMin;
    for (const Mesh& mesh : meshes) {
        for (const Mesh::Vertex& vertex : mesh.vertices) {
            boundsMin = glm::min(boundsMin, vertex.position);
            boundsMax = glm::max(boundsMax, vertex.position);
        }
    }
}

} // namespace toehold
