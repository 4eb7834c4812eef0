/*
 * Writes a Model as a binary glTF file, mirrored into glTF's space. The skeleton goes in first, so
 * that bone indices can serve as node indices; then each mesh with triangles gets its own
 * material, mesh and root node. GltfWriter collects it all in memory before the file is saved.
 */
#include "animation/gltf.h"
#include "animation/model.h"

#include <glm/gtc/matrix_transform.hpp>

namespace toehold {
namespace {

constexpr int floats = TINYGLTF_COMPONENT_TYPE_FLOAT;
constexpr int vertexData = TINYGLTF_TARGET_ARRAY_BUFFER;

void addVertices(GltfWriter& file, const Mesh& mesh, tinygltf::Primitive& primitive) {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> colors;
    // The mesh must have a vertex. The bounds are taken after mirroring, because negating x
    // exchanges its lowest and highest values.
    Vec3 low = mirrored(mesh.vertices.front().position);
    Vec3 high = low;
    for (const Mesh::Vertex& vertex : mesh.vertices) {
        positions.push_back(mirrored(vertex.position));
        normals.push_back(mirrored(vertex.normal));
        // glTF keeps vertex colours between 0 and 1, so brighter ones are cut off.
        colors.push_back(glm::clamp(vertex.color, 0.f, 1.f));
        low = glm::min(low, positions.back());
        high = glm::max(high, positions.back());
    }
    primitive.attributes["POSITION"] = file.add(positions, TINYGLTF_TYPE_VEC3, floats, vertexData);
    // glTF requires bounds for positions. They go to the newest accessor, so nothing may be added
    // between that call and these lines.
    file.document().accessors.back().minValues = {low.x, low.y, low.z};
    file.document().accessors.back().maxValues = {high.x, high.y, high.z};
    primitive.attributes["NORMAL"] = file.add(normals, TINYGLTF_TYPE_VEC3, floats, vertexData);
    primitive.attributes["COLOR_0"] = file.add(colors, TINYGLTF_TYPE_VEC4, floats, vertexData);
}

void addInfluences(GltfWriter& file, const Mesh& mesh, tinygltf::Primitive& primitive) {
    std::vector<std::array<std::uint8_t, 4>> joints;
    std::vector<Vec4> weights;
    for (Mesh::Influence influence : mesh.skin) {
        // Works on a copy of the influence. glTF wants joint 0 in slots without weight, whatever
        // bone the model has there.
        for (int k = 0; k < 4; ++k)
            if (influence.weights[k] == 0) influence.bones[k] = 0;
        joints.push_back(influence.bones);
        weights.push_back(influence.weights);
    }
    primitive.attributes["JOINTS_0"] =
        file.add(joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, vertexData);
    primitive.attributes["WEIGHTS_0"] = file.add(weights, TINYGLTF_TYPE_VEC4, floats, vertexData);
}

void addMesh(GltfWriter& file, const Mesh& mesh) {
    tinygltf::Model& document = file.document();
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    addVertices(file, mesh, primitive);
    if (!mesh.skin.empty()) addInfluences(file, mesh, primitive);

    std::vector<std::uint32_t> indices = mesh.indices;
    // Undoes the change of winding that mirroring causes, as the reader does on the way back.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
    primitive.indices = file.add(indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                 TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);

    primitive.material = static_cast<int>(document.materials.size());
    tinygltf::Material& material = document.materials.emplace_back();
    // The default is 1, which would make the surface a metal.
    material.pbrMetallicRoughness.metallicFactor = 0;
    // All three channels get the same value, so the reader's maximum returns it: 0.4 comes back as
    // 0.4, but 3 comes back as 1.
    material.emissiveFactor.assign(3, std::min(mesh.glow, 1.f));

    tinygltf::Node node;
    node.mesh = static_cast<int>(document.meshes.size());
    node.skin = mesh.skin.empty() ? -1 : 0;
    file.addNode(std::move(node));
    document.meshes.emplace_back().name = mesh.name;
    document.meshes.back().primitives = {primitive};
}

// Must run before any other node is added, since joints are given as bone indices.
void addSkin(GltfWriter& file, const Skeleton& skeleton) {
    file.addSkeleton(skeleton);
    tinygltf::Skin skin;
    std::vector<Mat4> inverseRests;
    for (int bone = 0; bone < skeleton.size(); ++bone) {
        skin.joints.push_back(bone);
        // Without rest rotations the inverse is just the opposite shift. A bone at (1, 2, 0) is
        // mirrored to (-1, 2, 0) and stored as (1, -2, 0).
        inverseRests.push_back(glm::translate(Mat4(1), -mirrored(skeleton.bones[bone].position)));
    }
    skin.inverseBindMatrices = file.add(inverseRests, TINYGLTF_TYPE_MAT4, floats);
    file.document().skins = {skin};
}

} // namespace

void writeModel(const Model& model, const std::filesystem::path& path) {
    GltfWriter file;
    if (model.isSkinned()) addSkin(file, model.skeleton);
    for (const Mesh& mesh : model.meshes)
        if (!mesh.indices.empty()) addMesh(file, mesh);
    file.save(path);
}

} // namespace toehold
