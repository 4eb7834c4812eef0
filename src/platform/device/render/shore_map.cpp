/*
 * Makes a square texture of distances to the waterline. The triangles of the scenery are cut at
 * sea level into strokes, the map is centred on those, each stroke writes exact distances into the
 * texels around it, and two sweeps carry them across the rest. The result is squeezed into one
 * byte a texel and left bound to the shore unit.
 */
#include "device/render/shore_map.h"

#include "animation/model.h"

#include <algorithm>

namespace toehold::render {
namespace {

// A multiple of four, which suits GL's default alignment for rows of one byte a texel.
constexpr int texels = 768;
constexpr float reach = 12; // metres; sea.frag knows it too

using Stroke = std::array<Vec2, 2>;

/// Adds the lines in which the water's surface cuts a model.
void addWaterline(const Placement& piece, float level, std::vector<Stroke>& strokes) {
    if (piece.bounds.min.y > level || piece.bounds.max.y < level || piece.model->isSkinned()) return;
    for (const Mesh& mesh : piece.model->meshes) {
        for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
            std::array<Vec3, 3> corners;
            for (std::size_t k = 0; k < 3; ++k)
                corners[k] = piece.pose * Vec4(mesh.vertices[mesh.indices[first + k]].position, 1);
            Stroke stroke;
            std::size_t ends = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vec3 a = corners[k], b = corners[(k + 1) % 3];
                // A corner exactly at the level counts as above it, so a triangle has either no
                // crossings or two, and the division below never meets equal heights. From -1 to 3
                // with the level at 0, the crossing lies a quarter of the way along.
                if ((a.y < level) == (b.y < level)) continue;
                const Vec3 crossing = glm::mix(a, b, (level - a.y) / (b.y - a.y));
                stroke[ends++] = {crossing.x, crossing.z};
            }
            if (ends == 2) strokes.push_back(stroke);
        }
    }
}

/// Distances in texels, exact next to the strokes and spread outwards from there.
class DistanceField {
public:
    void add(Stroke stroke) {
        const Vec2 along = stroke[1] - stroke[0];
        const float lengthSquared = std::max(glm::dot(along, along), 1e-9f);
        // Two texels of margin around the stroke, kept off the map's outermost texels. A stroke
        // wholly outside gives a low above its high, and the loops do nothing.
        const glm::ivec2 low = glm::max(glm::min(stroke[0], stroke[1]) - 2.0f, 1.0f);
        const glm::ivec2 high = glm::min(glm::max(stroke[0], stroke[1]) + 2.0f, texels - 2.0f);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const Vec2 offset = Vec2(x, y) + 0.5f - stroke[0];
                // How far along the stroke its nearest point lies, held between the two ends. The
                // floor on the squared length keeps a stroke of no length from dividing by zero.
                const float share = std::clamp(glm::dot(offset, along) / lengthSquared, 0.0f, 1.0f);
                float& known = distances_[y * texels + x];
                known = std::min(known, glm::length(offset - along * share));
            }
        }
    }

    const std::vector<float>& spread() {
        // The first sweep carries distances down and to the right, the second back up and to the
        // left. A step costs 1, or 1.4 on the diagonal, so two across and one down come to 2.4
        // where the true distance is 2.24.
        for (const int step : {1, -1}) {
            const int start = step > 0 ? 1 : texels - 2;
            for (int y = start; y > 0 && y < texels - 1; y += step) {
                float* const row = &distances_[y * texels];
                const float* const before = row - step * texels;
                for (int x = 1; x < texels - 1; ++x)
                    row[x] = std::min(std::min(row[x], before[x] + 1), std::min(before[x - 1], before[x + 1]) + 1.4f);
                // Apart from the loop above because each texel builds on the neighbour just
                // updated, so it must run in the direction of the sweep.
                for (int x = start; x > 0 && x < texels - 1; x += step) row[x] = std::min(row[x], row[x - step] + 1);
            }
        }
        return distances_;
    }

private:
    std::vector<float> distances_ = std::vector<float>(texels * texels, texels);
};

} // namespace

void ShoreMap::rebuild(Scenery& scenery, float seaLevel) {
    std::vector<Stroke> strokes;
    for (const Placement& piece : scenery.loose()) addWaterline(piece, seaLevel, strokes);
    for (const Scenery::Region& region : scenery.regions())
        for (const Placement& piece : region.members) addWaterline(piece, seaLevel, strokes);

    // The map lies where most of the waterline is; far-off islets do without.
    constexpr float size = 260; // metres
    Vec2 middle(0);
    // The median ignores outliers: 0, 10 and 2000 give 10, where a mean would give 670. Without
    // strokes the middle stays at the origin and the whole map reads as far from shore.
    for (int side = 0; side < 2 && !strokes.empty(); ++side) {
        const auto median = strokes.begin() + std::ssize(strokes) / 2;
        std::ranges::nth_element(strokes, median, {}, [&](const Stroke& stroke) { return stroke[0][side]; });
        middle[side] = (*median)[0][side];
    }
    const Vec2 corner = middle - size / 2;
    area_ = {corner, 1 / size};

    DistanceField field;
    for (const Stroke& stroke : strokes)
        field.add({(stroke[0] - corner) * (texels / size), (stroke[1] - corner) * (texels / size)});
    std::vector<std::uint8_t> encoded(texels * texels);
    std::ranges::transform(field.spread(), encoded.begin(), [](float distance) {
        // Turns texels into metres and then into a share of the reach. The root gives finer steps
        // near the shore: 3 metres are a share of 0.25, stored as 127, and anything from 12 metres
        // on is 255.
        const float share = distance * (size / texels / reach);
        return static_cast<std::uint8_t>(share < 1 ? 255 * std::sqrt(share) : 255);
    });
    gl::bindTexture(gl::shoreUnit, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texels, texels, 0, GL_RED, GL_UNSIGNED_BYTE, encoded.data());
    gl::setSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
}

} // namespace toehold::render
