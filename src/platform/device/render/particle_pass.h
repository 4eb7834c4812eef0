#pragma once

#include "device/render/program.h"
#include "device/render/quality.h"
#include "device/render/view.h"

#include <vector>

namespace toehold::render {

/// Draws the particles of all systems in one call, from far to near.
class ParticlePass {
public:
    static constexpr int mostParticles = 1500; ///< the nearest are kept

    ParticlePass();
    void draw(const View& view, DrawCounts& counts);

private:
    struct Sprite {
        Vec4 centre; ///< w: diameter
        Vec4 color;
        Vec4 look; ///< angle, shape, glow, distance from the eye
    };

    Program program_{Shader::particle};
    gl::VertexArray array_;
    gl::Buffer buffer_;
    std::vector<Sprite> sprites_;
};

} // namespace toehold::render
