#pragma once

#include "device/render/program.h"
#include "device/render/quality.h"
#include "device/render/render_target.h"

namespace toehold::render {

/// Stretches the drawn scene over the window, and smooths its edges on the way if it was drawn without samples.
class Presenter {
public:
    explicit Presenter(const Quality& quality);

    /// Leaves the window's framebuffer bound.
    void present(const RenderTarget& scene, int width, int height, DrawCounts& counts) const;

private:
    std::optional<Program> smoothing_;
    gl::VertexArray noVertices_;
};

} // namespace toehold::render
