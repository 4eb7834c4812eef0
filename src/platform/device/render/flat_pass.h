/*
 * Holds one shader program with its uniform locations, and separate vertex arrays for lists and
 * for lines. A graphics context must be current when a pass is constructed.
 */
#pragma once

#include "device/render/program.h"
#include "device/render/quality.h"
#include "device/render/textures.h"
#include "graphics/draw_list.h"

namespace toehold::render {

/// Draws what needs no light: draw lists and the developers' wire lines.
class FlatPass {
public:
    explicit FlatPass(Textures& textures);

    void draw(const DrawList& list, const Mat4& toClip, DrawCounts& counts);
    void drawDebugLines(const Mat4& worldToClip, DrawCounts& counts);

private:
    void begin(const Mat4& toClip);
    void select(const DrawBatch& batch, bool repeats);

    Textures& textures_;
    // Stays above the three locations: members are initialised in this order, and the locations
    // are asked of the finished program.
    Program program_{Shader::flat};
    GLint toClip_ = program_.uniform("toClip");
    GLint flip_ = program_.uniform("flip");
    GLint clip_ = program_.uniform("clip");
    gl::VertexArray listArray_;
    gl::VertexArray lineArray_;
    gl::Buffer vertices_;
    gl::Buffer indices_;
};

} // namespace toehold::render
