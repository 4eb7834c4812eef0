#pragma once

#include "device/render/gl.h"

#include <optional>

namespace toehold {
struct Picture;
} // namespace toehold

namespace toehold::render {

/// A colour texture to draw into, with depth and, if asked for, several samples to the pixel.
class RenderTarget {
public:
    RenderTarget(int width, int height, int samples);

    int width() const { return width_; }
    int height() const { return height_; }

    void begin() const;
    /// Brings what was drawn into the texture, and leaves that bound for reading and for flat drawing.
    void resolve() const;

    /// Premultiplied, with the bottom row first.
    GLuint texture() const { return texture_; }
    /// The texture's pixels, with straight alpha.
    Picture read() const;

private:
    struct Multisampled {
        gl::Framebuffer framebuffer;
        gl::Renderbuffer color;
    };

    int width_;
    int height_;
    gl::Framebuffer framebuffer_;
    gl::Texture texture_;
    gl::Renderbuffer depth_;
    std::optional<Multisampled> multisampled_;
};

} // namespace toehold::render
