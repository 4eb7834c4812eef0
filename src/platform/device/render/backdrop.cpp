/*
 * Builds the sea and the sky as eight-sided surfaces of revolution and draws each with its own
 * shader. The sea is a flat disc whose rings have radii of 0, 40, 160 and so on up to 163840; the
 * sky is two pyramids joined at the base, around the origin.
 */
#include "device/render/backdrop.h"

#include <vector>

namespace toehold::render {

Backdrop::Lathe::Lathe(int rings, const std::function<Vec2(int)>& profile) {
    constexpr int sides = 8;
    std::vector<Vec3> points;
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int side = 0; side < sides; ++side) {
            // Two triangles for each side of a band between two rings, without shared vertices: 8
            // rings give 7 * 8 * 6 = 336 points.
            for (const auto& [outwards, onwards] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
                const Vec2 at = profile(ring + outwards);
                // The remainder brings the last side back to angle 0, so it meets the first
                // without a gap from rounding.
                const float angle = glm::radians(360.0f / sides) * static_cast<float>((side + onwards) % sides);
                points.emplace_back(at.x * std::sin(angle), at.y, at.x * std::cos(angle));
            }
        }
    }
    count_ = static_cast<GLsizei>(points.size());
    glBindVertexArray(array_);
    gl::upload(GL_ARRAY_BUFFER, vertices_, points, GL_STATIC_DRAW);
    gl::attribute(0, 3, GL_FLOAT, sizeof(Vec3), 0);
}

void Backdrop::Lathe::draw(DrawCounts& counts) const {
    glBindVertexArray(array_);
    glDrawArrays(GL_TRIANGLES, 0, count_);
    counts.addCall(static_cast<std::size_t>(count_) / 3);
}

// The sea's rings widen fourfold, which keeps its depth precise near the eye and its rim at the horizon.
Backdrop::Backdrop(const Quality& quality)
    : sea_(Shader::sea, quality.shaderDefines()), sky_(Shader::sky),
      disc_(8, [](int ring) { return Vec2(ring == 0 ? 0 : 10 << 2 * ring, 0); }),
      dome_(3, [](int ring) { return Vec2(ring == 1, ring - 1); }) {}

void Backdrop::drawSea(GLuint shoreMap, DrawCounts& counts) const {
    gl::bindTexture(gl::shoreUnit, shoreMap);
    sea_.use();
    disc_.draw(counts);
}

void Backdrop::drawSky(DrawCounts& counts) const {
    sky_.use();
    dome_.draw(counts);
}

} // namespace toehold::render
