/*
 * Merges the meshes of one or more parts into a single vertex array, and sorts their triangles by
 * detail so that a shorter draw shows a coarser model. Vertices, skin and indices are gathered by
 * the same walk over parts and meshes; that shared order is what lets an index or an influence
 * find its vertex.
 */
#include "device/render/packed_mesh.h"

#include "animation/model.h"
#include "graphics/detail.h"

#include <algorithm>
#include <cstddef>

namespace toehold::render {
namespace {

using Bytes = glm::vec<4, std::uint8_t>;

struct Vertex {
    Vec3 position;
    glm::vec<4, std::int8_t> normal;
    Bytes paint;
};

struct Influence {
    std::array<std::uint8_t, 4> bones;
    Vec4 weights;
};

} // namespace

// The source is kept by reference, so it must outlive this.
MeasuredModel::MeasuredModel(const Model& source) : model(source) {
    for (const Mesh& mesh : source.meshes) detailSizes.push_back(toehold::detailSizes(mesh));
}

PackedMesh::PackedMesh(std::span<const Part> parts, bool keepSkin) {
    // Comes first, because attributes and the index buffer are recorded in the vertex array that
    // is bound. Unbinding it at the end keeps later index buffers out of it.
    bind();
    uploadVertices(parts);
    if (keepSkin) uploadSkin(parts.front().source->model);
    uploadIndices(parts);
    glBindVertexArray(0);
}

int PackedMesh::trianglesFor(float detailSize) const { return trianglesUpTo_[levelOf(detailSize)]; }

// Sizes of 32 metres or more are level 0, 1 metre is 4 * log2(32) = 20, and half a metre is 24. A
// size of 0 is raised to 1e-6 and ends at level 47, like everything below about 9 millimetres.
int PackedMesh::levelOf(float detailSize) {
    constexpr float coarsest = 32; // metres
    constexpr float levelsPerHalving = 4;
    const float level = levelsPerHalving * std::log2(coarsest / std::max(detailSize, 1e-6f));
    return std::clamp(static_cast<int>(level), 0, levels - 1);
}

void PackedMesh::uploadVertices(std::span<const Part> parts) {
    std::vector<Vertex> packed;
    for (const Part& part : parts) {
        // The inverse transpose keeps normals at right angles to their surfaces under uneven
        // scaling.
        const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(part.pose)));
        for (const Mesh& mesh : part.source->model.meshes) {
            for (const Mesh::Vertex& vertex : mesh.vertices) {
                // The square root spends the eight bits where the eye needs them.
                const Vec4 paint(glm::sqrt(Vec3(vertex.color) * Vec3(part.paint)), mesh.glow + part.paint.w);
                // Adding 0.5 rounds the paint, as the conversion to bytes cuts off fractions; 1
                // gives 255.5 and so 255.
                packed.push_back({Vec3(part.pose * Vec4(vertex.position, 1)),
                                  Vec4(glm::normalize(turnNormal * vertex.normal) * 127.0f, 0),
                                  glm::min(paint, 1.0f) * 255.0f + 0.5f});
            }
        }
    }
    gl::upload(GL_ARRAY_BUFFER, vertices_, packed, GL_STATIC_DRAW);
    gl::attribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    gl::attribute(1, 4, GL_BYTE, sizeof(Vertex), offsetof(Vertex, normal));
    gl::attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, paint));
}

void PackedMesh::uploadSkin(const Model& model) {
    std::vector<Influence> packed;
    for (const Mesh& mesh : model.meshes) {
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            // A mesh without a skin still fills its places, so that later meshes stay in step with
            // the vertices.
            const Mesh::Influence influence = mesh.skin.empty() ? Mesh::Influence{} : mesh.skin[i];
            packed.push_back({influence.bones, influence.weights});
        }
    }
    gl::upload(GL_ARRAY_BUFFER, skin_, packed, GL_STATIC_DRAW);
    // attribute() scales bytes, so bone 3 reaches the shader as 3 / 255.
    gl::attribute(7, 4, GL_UNSIGNED_BYTE, sizeof(Influence), offsetof(Influence, bones));
    gl::attribute(8, 4, GL_FLOAT, sizeof(Influence), offsetof(Influence, weights));
}

void PackedMesh::uploadIndices(std::span<const Part> parts) {
    std::array<std::vector<std::uint32_t>, levels> byLevel;
    std::uint32_t firstVertex = 0;
    for (const Part& part : parts) {
        const float volume = glm::determinant(glm::mat3(part.pose));
        const bool mirrored = volume < 0;
        const float scale = largestScale(part.pose);
        for (std::size_t m = 0; m < part.source->model.meshes.size(); ++m) {
            const Mesh& mesh = part.source->model.meshes[m];
            const std::uint32_t* corners = mesh.indices.data();
            for (const float size : part.source->detailSizes[m]) {
                std::vector<std::uint32_t>& level = byLevel[levelOf(size * scale)];
                // A mirroring pose would turn the triangles inside out, so two corners are swapped
                // to restore the winding.
                for (const int corner : {0, mirrored ? 2 : 1, mirrored ? 1 : 2})
                    level.push_back(firstVertex + corners[corner]);
                corners += 3;
            }
            firstVertex += static_cast<std::uint32_t>(mesh.vertices.size());
        }
    }

    std::vector<std::uint32_t> ordered;
    for (int level = 0; level < levels; ++level) {
        ordered.insert(ordered.end(), byLevel[level].begin(), byLevel[level].end());
        // A running total: 10, 0 and 5 triangles in the first three levels give 10, 10 and 15.
        trianglesUpTo_[level] = static_cast<int>(ordered.size() / 3);
    }
    if (firstVertex >= 0xffff) return gl::upload(GL_ELEMENT_ARRAY_BUFFER, indices_, ordered, GL_STATIC_DRAW);
    indexType_ = GL_UNSIGNED_SHORT;
    gl::upload(GL_ELEMENT_ARRAY_BUFFER, indices_, std::vector<std::uint16_t>(ordered.begin(), ordered.end()),
               GL_STATIC_DRAW);
}

} // namespace toehold::render
