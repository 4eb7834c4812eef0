/*
 * Turns a binary glTF file into a Model, mirrored into our space. The skeleton is read first,
 * because skinned meshes translate their joint numbers through the table that it leaves behind.
 * Then each node with a mesh adds one Mesh for every primitive, with node transforms and material
 * colours worked into the vertices. The bounds come last, when all vertices are in place.
 */
#include "animation/gltf.h"
#include "animation/model.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <numeric>

namespace toehold {
namespace {

// Good for one read(), which moves the finished model out.
class ModelReader {
public:
    explicit ModelReader(const std::filesystem::path& file) : file_(file) {}

    Model read() {
        const auto& document = file_.document();
        if (document.skins.size() > 1) file_.fail("a model may have only one skin");
        if (!document.skins.empty()) readSkeleton(document.skins.front());
        for (const int node : file_.nodesInOrder())
            if (document.nodes[node].mesh != -1) readMeshes(node);
        if (model_.meshes.empty()) file_.fail("it holds no mesh");
        model_.updateBounds();
        return std::move(model_);
    }

private:
    void readSkeleton(const tinygltf::Skin& skin) {
        const auto& nodes = file_.document().nodes;
        const std::vector<float> matrices = file_.numbers(skin.inverseBindMatrices);
        // Bone indices are stored in one byte, which can tell 256 bones apart.
        if (matrices.size() != skin.joints.size() * 16 || skin.joints.size() > 256)
            file_.fail("its skin needs one matrix for each of at most 256 joints");

        std::vector<int> boneOfNode(nodes.size(), Skeleton::none);
        for (const int node : file_.nodesInOrder()) {
            const int parent = file_.parentOf(node) == -1 ? Skeleton::none : boneOfNode[file_.parentOf(node)];
            const auto joint = std::ranges::find(skin.joints, node);
            // A node that is no joint passes on the bone above it, so a joint beneath a plain node
            // still finds its nearest joint ancestor. This needs parents to be visited before
            // their children.
            boneOfNode[node] = joint == skin.joints.end() ? parent : model_.skeleton.size();
            if (joint == skin.joints.end()) continue;
            // Inverting the inverse bind matrix gives the joint's place at rest. Only its
            // translation is kept; bones have no rest rotation.
            const Mat4 rest = glm::inverse(glm::make_mat4(&matrices[(joint - skin.joints.begin()) * 16]));
            model_.skeleton.bones.push_back({nodes[node].name, parent, mirrored(Vec3(rest[3]))});
        }
        // Vertices count joints in the skin's order, which may differ from the order of the bones,
        // so this table leads from one to the other.
        for (const int node : skin.joints)
            boneOfJoint_.push_back(static_cast<std::uint8_t>(file_.entry(boneOfNode, node, "node")));
    }

    void readMeshes(int node) {
        const auto& document = file_.document();
        const tinygltf::Mesh& source = file_.entry(document.meshes, document.nodes[node].mesh, "mesh");
        const bool skinned = document.nodes[node].skin != -1;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            Mesh& mesh = model_.meshes.emplace_back();
            mesh.name = source.name;
            // glTF ignores the transform of a node with a skinned mesh, as the joints alone place
            // it. The vertices must be read before the steps below, which check against their
            // number or tint their colours.
            readVertices(primitive, skinned ? Mat4(1) : file_.worldMatrix(node), mesh);
            readTriangles(primitive, mesh);
            if (primitive.material != -1)
                applyMaterial(file_.entry(document.materials, primitive.material, "material"), mesh);
            if (skinned) readSkin(primitive, mesh);
        }
    }

    std::vector<Vec4> attribute(const tinygltf::Primitive& primitive, const std::string& name, const Mesh& mesh) const {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end()) file_.fail("mesh '" + mesh.name + "' has no " + name);
        std::vector<Vec4> values = file_.vectors(found->second);
        // While positions are being read there are no vertices yet, so it is they that set the
        // count for the other attributes.
        if (!mesh.vertices.empty() && values.size() != mesh.vertices.size())
            file_.fail("mesh '" + mesh.name + "' needs one " + name + " for each vertex");
        return values;
    }

    void readVertices(const tinygltf::Primitive& primitive, const Mat4& place, Mesh& mesh) const {
        for (const Vec4& position : attribute(primitive, "POSITION", mesh))
            mesh.vertices.push_back({.position = mirrored(Vec3(place * position))});
        // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
        // turns (1, 1, 0) into (0.5, 1, 0) before it is normalized.
        const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
        auto vertex = mesh.vertices.begin();
        for (const Vec4& normal : attribute(primitive, "NORMAL", mesh))
            (vertex++)->normal = mirrored(glm::normalize(turn * Vec3(normal)));
        vertex = mesh.vertices.begin();
        if (primitive.attributes.contains("COLOR_0"))
            for (const Vec4& color : attribute(primitive, "COLOR_0", mesh)) (vertex++)->color = color;
    }

    void readTriangles(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        if (primitive.indices == -1) {
            mesh.indices.resize(mesh.vertices.size());
            std::iota(mesh.indices.begin(), mesh.indices.end(), 0);
        } else {
            for (const float index : file_.numbers(primitive.indices)) {
                if (index < 0 || index >= static_cast<float>(mesh.vertices.size()))
                    file_.fail("mesh '" + mesh.name + "' uses a vertex that it does not have");
                mesh.indices.push_back(static_cast<std::uint32_t>(index));
            }
        }
        // The swap below relies on whole triples, so this check has to come first.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES || mesh.indices.size() % 3 != 0)
            file_.fail("mesh '" + mesh.name + "' is not made of triangles");
        // Mirroring turns each triangle inside out; exchanging two corners makes it face outward
        // again.
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }

    static void applyMaterial(const tinygltf::Material& material, Mesh& mesh) {
        // The strongest channel counts, so an emission of (0.2, 0.8, 0.5) gives a glow of 0.8.
        for (const double emission : material.emissiveFactor)
            mesh.glow = std::max(mesh.glow, static_cast<float>(emission));
        if (const auto& tint = material.pbrMetallicRoughness.baseColorFactor; tint.size() == 4)
            for (Mesh::Vertex& vertex : mesh.vertices) vertex.color *= Vec4(glm::make_vec4(tint.data()));
    }

    void readSkin(const tinygltf::Primitive& primitive, Mesh& mesh) const {
        const std::vector<Vec4> joints = attribute(primitive, "JOINTS_0", mesh);
        const std::vector<Vec4> weights = attribute(primitive, "WEIGHTS_0", mesh);
        mesh.skin.resize(joints.size());
        for (std::size_t i = 0; i < joints.size(); ++i) {
            mesh.skin[i].weights = weights[i];
            // Slots with a weight of zero are looked up as well, so they too must name a joint
            // that exists. Without a skin the table is empty and the lookup fails.
            for (int k = 0; k < 4; ++k)
                mesh.skin[i].bones[k] = file_.entry(boneOfJoint_, static_cast<int>(joints[i][k]), "joint");
        }
    }

    GltfReader file_;
    Model model_;
    std::vector<std::uint8_t> boneOfJoint_;
};

} // namespace

Model readModel(const std::filesystem::path& file) { return ModelReader(file).read(); }

} // namespace toehold
