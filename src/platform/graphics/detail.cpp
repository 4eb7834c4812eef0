#include "graphics/detail.h"

#include "animation/model.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace toehold {
namespace {

constexpr float crackWeight = 7;     // a crack is noticed at a seventh of the size at which a lone thing is missed
constexpr float trimmedShare = 0.3f; // of a piece's surface, at most, goes before the piece itself

/// Which vertices hang together, through triangles or by lying at the same point.
class Pieces {
public:
    explicit Pieces(const Mesh& mesh) : leaders_(mesh.vertices.size()) {
        std::iota(leaders_.begin(), leaders_.end(), 0u);
        const auto point = [&](std::uint32_t vertex) {
            const Vec3& p = mesh.vertices[vertex].position;
            return std::tuple(p.x, p.y, p.z);
        };
        std::vector<std::uint32_t> byPoint = leaders_;
        std::ranges::sort(byPoint, {}, point);
        for (std::size_t i = 1; i < byPoint.size(); ++i)
            if (point(byPoint[i]) == point(byPoint[i - 1])) join(byPoint[i], byPoint[i - 1]);
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) join(mesh.indices[i], mesh.indices[i - i % 3]);
    }

    std::uint32_t of(std::uint32_t vertex) {
        while (leaders_[vertex] != vertex) vertex = leaders_[vertex] = leaders_[leaders_[vertex]];
        return vertex;
    }

private:
    void join(std::uint32_t a, std::uint32_t b) {
        const std::uint32_t leader = of(b);
        leaders_[of(a)] = leader;
    }

    std::vector<std::uint32_t> leaders_;
};

struct Face {
    std::size_t index;
    std::uint32_t piece;
    float area;
    float width;
};

} // namespace

std::vector<float> detailSizes(const Mesh& mesh) {
    Pieces pieces(mesh);
    std::vector<Face> faces;
    std::vector<float> pieceArea(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.indices.size() / 3; ++i) {
        const auto corner = [&](std::size_t k) { return mesh.vertices[mesh.indices[i * 3 + k]].position; };
        const Vec3 a = corner(0), b = corner(1), c = corner(2);
        const float area = glm::length(glm::cross(b - a, c - a)) / 2;
        const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a), 1e-6f});
        faces.push_back({i, pieces.of(mesh.indices[i * 3]), area, 2 * area / longest});
        pieceArea[faces.back().piece] += area;
    }

    std::ranges::sort(faces, {}, &Face::width);
    std::vector<float> sizes(faces.size());
    std::vector<float> trimmed(mesh.vertices.size());
    for (const Face& face : faces) {
        // A convex solid covers a quarter of its surface, on average over all directions.
        const float pieceSize = std::sqrt(pieceArea[face.piece] / 4);
        trimmed[face.piece] += face.area;
        const bool goesEarly = trimmed[face.piece] <= trimmedShare * pieceArea[face.piece];
        sizes[face.index] = goesEarly ? std::min(face.width * crackWeight, pieceSize) : pieceSize;
    }
    return sizes;
}

} // namespace toehold
