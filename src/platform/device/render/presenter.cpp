/*
 * Brings the scene to the window by a plain blit, or through a smoothing shader when the quality
 * asks for no samples.
 */
#include "device/render/presenter.h"

namespace toehold::render {

Presenter::Presenter(const Quality& quality) {
    if (quality.samples == 0) smoothing_.emplace(Shader::present);
}

void Presenter::present(const RenderTarget& scene, int width, int height, DrawCounts& counts) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // The blit takes its pixels from the framebuffer bound for reading, so the scene must already
    // be bound there.
    if (!smoothing_)
        return glBlitFramebuffer(0, 0, scene.width(), scene.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                                 GL_LINEAR);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    smoothing_->use();
    glUniform2f(smoothing_->uniform("texel"), 1 / static_cast<float>(scene.width()),
                1 / static_cast<float>(scene.height()));
    gl::bindTexture(gl::pictureUnit, scene.texture());
    glBindVertexArray(noVertices_);
    // No inputs are fed, so the shader must place the three corners by their number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    counts.addCall(1);
}

} // namespace toehold::render
