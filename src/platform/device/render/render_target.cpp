/*
 * Holds a colour texture that a view is drawn into, with multisampled renderbuffers in front of it
 * when samples are asked for and the driver allows them. A frame runs begin, drawing, resolve, and
 * then read or a use of the texture: begin binds the multisampled framebuffer if there is one,
 * while read looks at the plain one that resolve fills.
 */
#include "device/render/render_target.h"

#include "core/picture.h"

#include <algorithm>
#include <stdexcept>

namespace toehold::render {

RenderTarget::RenderTarget(int width, int height, int samples) : width_(width), height_(height) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    samples = std::min(samples, mostSamples);
    const auto attach = [&](GLenum attachment, GLuint buffer, GLenum format) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };

    gl::bindTexture(gl::pictureUnit, texture_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    gl::setSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (samples > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_.emplace().framebuffer);
        attach(GL_COLOR_ATTACHMENT0, multisampled_->color, GL_RGBA8);
    }
    // Depth joins whichever framebuffer is bound by now, the multisampled one if it was made,
    // because the attachments of a framebuffer must agree in their number of samples.
    attach(GL_DEPTH_ATTACHMENT, depth_, GL_DEPTH_COMPONENT24);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the graphics driver cannot draw a picture of " + std::to_string(width) + " by " +
                                 std::to_string(height) + " pixels");
}

void RenderTarget::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_ ? multisampled_->framebuffer : framebuffer_);
    glViewport(0, 0, width_, height_);
    // glClear obeys the depth mask, which Renderer::drawView leaves off, so without this line the
    // old depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTarget::resolve() const {
    if (multisampled_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

Picture RenderTarget::read() const {
    Picture picture(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // GL hands over the bottom row first. An odd middle row stays put: of 5 rows, 0 and 4 trade
    // places, then 1 and 3.
    for (int row = 0; row < height_ / 2; ++row)
        std::swap_ranges(&picture.at(0, row), &picture.at(0, row) + width_, &picture.at(0, height_ - 1 - row));
    // Undoes the premultiplying: 64 at alpha 128 becomes 127. The limit catches colour brighter
    // than its alpha, as 200 at alpha 100 would give 510.
    for (Picture::Pixel& pixel : picture.pixels)
        if (pixel.a != 0 && pixel.a != 255) pixel = {glm::min(glm::ivec3(pixel) * 255 / int{pixel.a}, 255), pixel.a};
    return picture;
}

} // namespace toehold::render
