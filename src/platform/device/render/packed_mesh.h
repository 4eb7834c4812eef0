#pragma once

#include "core/bounds.h"
#include "core/math.h"
#include "device/render/gl.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace toehold {
struct Model;
} // namespace toehold

namespace toehold::render {

inline float largestScale(const Mat4& pose) {
    return std::max({length(Vec3(pose[0])), length(Vec3(pose[1])), length(Vec3(pose[2]))});
}

/// A model with the detail size of each of its triangles, mesh by mesh.
struct MeasuredModel {
    explicit MeasuredModel(const Model& source);

    const Model& model;
    std::vector<std::vector<float>> detailSizes;
};

/// Models merged into one mesh on the graphics card. The triangles are ordered from the largest detail to the
/// finest, so that every level of detail is the same mesh drawn less far.
class PackedMesh {
public:
    struct Part {
        const MeasuredModel* source;
        Mat4 pose{1};
        Vec4 paint{1, 1, 1, 0}; ///< a linear tint, and added glow
    };

    /// Only a mesh of one part can keep its skin.
    explicit PackedMesh(std::span<const Part> parts, bool keepSkin = false);

    /// How many triangles show all detail of at least this many metres.
    int trianglesFor(float detailSize) const;
    void bind() const { glBindVertexArray(array_); }
    GLenum indexType() const { return indexType_; }

private:
    static constexpr int levels = 48;
    static int levelOf(float detailSize);

    void uploadVertices(std::span<const Part> parts);
    void uploadSkin(const Model& model);
    void uploadIndices(std::span<const Part> parts);

    gl::VertexArray array_;
    gl::Buffer vertices_;
    gl::Buffer skin_;
    gl::Buffer indices_;
    GLenum indexType_ = GL_UNSIGNED_INT;
    std::array<int, levels> trianglesUpTo_{}; ///< level 0 is the coarsest
};

} // namespace toehold::render
