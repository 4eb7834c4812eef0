#pragma once

#include "animation/skeleton.h"
#include "core/math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace toehold {

/// Triangles in the model's space, wound so that cross(b - a, c - a) points outward.
struct Mesh {
    struct Vertex {
        Vec3 position{0};
        Vec3 normal{0, 1, 0};
        Vec4 color{1}; ///< linear RGBA
    };

    /// The bones of `Model::skeleton` that move one vertex.
    struct Influence {
        std::array<std::uint8_t, 4> bones{};
        Vec4 weights{1, 0, 0, 0};
    };

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<Influence> skin; ///< one for each vertex, or empty for a rigid mesh
    std::vector<std::uint32_t> indices;
    float glow = 0; ///< 0 is lit by the scene, 1 shines in its own colour
};

/// Something to draw, kept in memory so that a server can use it too.
struct Model {
    std::vector<Mesh> meshes;
    Skeleton skeleton; ///< empty unless a mesh is skinned
    Vec3 boundsMin{0}; ///< at rest
    Vec3 boundsMax{0};

    /// Reads models/<name>.glb.
    static Model load(const std::string& name);

    bool isSkinned() const { return !skeleton.bones.empty(); }
    void updateBounds();
};

/// Reads a binary glTF file into our left-handed space; throws a ContentError that says what is wrong with it.
Model readModel(const std::filesystem::path& file);
void writeModel(const Model& model, const std::filesystem::path& file);

} // namespace toehold
