#pragma once

#include "device/render/program.h"
#include "device/render/quality.h"

#include <functional>

#include "core/math.h"

namespace toehold::render {

/// The sea and the sky. They come after the models, so that only what is seen of them is shaded.
class Backdrop {
public:
    explicit Backdrop(const Quality& quality);

    void drawSea(GLuint shoreMap, DrawCounts& counts) const;
    void drawSky(DrawCounts& counts) const;

private:
    /// A surface spun about the vertical.
    class Lathe {
    public:
        /// `profile` gives the radius and height of each ring.
        Lathe(int rings, const std::function<Vec2(int)>& profile);
        void draw(DrawCounts& counts) const;

    private:
        gl::VertexArray array_;
        gl::Buffer vertices_;
        GLsizei count_;
    };

    Program sea_;
    Program sky_;
    Lathe disc_;
    Lathe dome_;
};

} // namespace toehold::render
