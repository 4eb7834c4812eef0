#include "device/render/noise_texture.h"

#include "core/math.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace toehold::render {
namespace {

constexpr int texels = 256;

/// Two numbers from 0 to 1 for a cell of a grid that repeats every `cells`.
Vec2 scatter(Vec2 cell, int cells) {
    const auto wrap = [&](float at) { return static_cast<std::uint32_t>((static_cast<int>(at) + cells) % cells); };
    std::uint32_t bits = wrap(cell.x) * 0x9e3779b1u + wrap(cell.y) * 0x85ebca77u + cells * 0xc2b2ae3du;
    bits = (bits ^ bits >> 15) * 0x2c1b3c6du;
    bits = (bits ^ bits >> 12) * 0x297a2d39u;
    bits ^= bits >> 15;
    return Vec2(bits & 0xffff, bits >> 16) / 65535.0f;
}

/// Smooth, and mostly within -0.5 to 0.5.
float rolling(Vec2 at, int cells) {
    const Vec2 cell = glm::floor(at * static_cast<float>(cells));
    const Vec2 within = at * static_cast<float>(cells) - cell;
    const auto slope = [&](float x, float y) {
        return glm::dot(scatter(cell + Vec2(x, y), cells) * 2.0f - 1.0f, within - Vec2(x, y));
    };
    const Vec2 ease = within * within * (3.0f - 2.0f * within);
    return glm::mix(glm::mix(slope(0, 0), slope(1, 0), ease.x), glm::mix(slope(0, 1), slope(1, 1), ease.x), ease.y);
}

/// Round heaps that meet in creases, from -0.5 to 0.5.
float heaps(Vec2 at, int cells) {
    const Vec2 point = at * static_cast<float>(cells);
    float nearest = 1;
    for (int neighbour = 0; neighbour < 9; ++neighbour) {
        const Vec2 cell = glm::floor(point) + Vec2(neighbour % 3 - 1, neighbour / 3 - 1);
        const Vec2 offset = cell + scatter(cell, cells) - point;
        nearest = std::min(nearest, glm::dot(offset, offset));
    }
    return 0.5f - nearest;
}

} // namespace

gl::Texture makeNoiseTexture() {
    std::vector<glm::vec<4, std::uint8_t>> pixels;
    for (int i = 0; i < texels * texels; ++i) {
        const Vec2 at = Vec2(i % texels, i / texels) / static_cast<float>(texels);
        const float billow = 0.1f + 1.35f * rolling(at, 4) + 0.44f * heaps(at, 11) + 0.19f * heaps(at, 26);
        const Vec4 value(billow, 0.5f + 0.85f * rolling(at, 6), 0.5f + 0.85f * rolling(at, 14), 1);
        pixels.emplace_back(glm::clamp(value, 0.0f, 1.0f) * 255.0f);
    }
    gl::Texture texture;
    gl::bindTexture(gl::noiseUnit, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texels, texels, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    gl::setSampling(GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT);
    return texture;
}

} // namespace toehold::render
