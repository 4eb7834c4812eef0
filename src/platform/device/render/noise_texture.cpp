/*
 * Mixes five random grids into one picture and uploads it. Texels sample the grids at places from
 * 0 up to, but not including, 1, and the grids wrap around there, so opposite edges of the picture
 * meet without a seam. Finer grids add less to the red sum than coarser ones.
 */
#include "device/render/noise_texture.h"

#include "core/random.h"
#include "device/render/texture_upload.h"

namespace toehold::render {
namespace {

constexpr int texels = 256;

/// Random points, one for each cell of a grid that repeats at the texture's edges.
class Grid {
public:
    explicit Grid(int cells) : cells_(cells), points_(static_cast<std::size_t>(cells * cells)) {
        Random random(static_cast<std::uint64_t>(cells));
        for (Vec2& point : points_) point = {random.unit(), random.unit()};
    }

    /// Smooth, and mostly within -0.5 to 0.5.
    float rolling(Vec2 at) const {
        const auto [cell, within] = locate(at);
        const auto slope = [this, cell = cell, within = within](int x, int y) {
            return dot(pointOf(cell.x + x, cell.y + y) * 2.0f - 1.0f, within - Vec2(x, y));
        };
        // The ease is flat at 0 and at 1, so neighbouring cells meet without a crease.
        const Vec2 ease = within * within * (3.0f - 2.0f * within);
        return glm::mix(glm::mix(slope(0, 0), slope(1, 0), ease.x), glm::mix(slope(0, 1), slope(1, 1), ease.x), ease.y);
    }

    /// Round heaps that meet in creases, from -0.5 to 0.5.
    float heaps(Vec2 at) const {
        const auto [cell, within] = locate(at);
        // Starting at 1 keeps the result at -0.5 or more, however far away the points are.
        float nearest = 1;
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                nearest = std::min(nearest, squaredLength(Vec2(x, y) + pointOf(cell.x + x, cell.y + y) - within));
        return 0.5f - nearest;
    }

private:
    std::pair<glm::ivec2, Vec2> locate(Vec2 at) const {
        const Vec2 scaled = at * static_cast<float>(cells_);
        return {scaled, scaled - Vec2(glm::ivec2(scaled))};
    }
    // Good for one step past either edge, which is as far as the callers go: with 4 cells, -1
    // becomes 3 and 4 becomes 0.
    int wrap(int cell) const { return cell < 0 ? cell + cells_ : cell < cells_ ? cell : 0; }
    Vec2 pointOf(int x, int y) const { return points_[static_cast<std::size_t>(wrap(y) * cells_ + wrap(x))]; }

    int cells_;
    std::vector<Vec2> points_;
};

} // namespace

gl::Texture makeNoiseTexture() {
    const Grid banks(4), lumps(11), curls(26), swell(6), ripples(14);
    Picture picture(texels, texels);
    for (int i = 0; i < texels * texels; ++i) {
        const Vec2 at = Vec2(i % texels, i / texels) / static_cast<float>(texels);
        const float billow = 0.1f + 1.35f * banks.rolling(at) + 0.44f * lumps.heaps(at) + 0.19f * curls.heaps(at);
        const Vec4 value(billow, 0.5f + 0.85f * swell.rolling(at), 0.5f + 0.85f * ripples.rolling(at), 1);
        // Red can pass 1, as with rolling at 0.5 and both heaps at their top: 0.1 + 0.675 + 0.22 +
        // 0.095 = 1.09.
        picture.pixels[i] = glm::clamp(value, 0.0f, 1.0f) * 255.0f;
    }
    gl::Texture texture;
    gl::bindTexture(gl::noiseUnit, texture);
    uploadTexture(std::move(picture), true);
    gl::setSampling(GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT);
    return texture;
}

} // namespace toehold::render
