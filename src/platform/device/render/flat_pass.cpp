/*
 * Draws flat-coloured or textured triangles from a draw list, and debug lines, with one shader
 * program. `begin` sets the program and the matrix, `select` sets what changes per batch, and the
 * draw call follows. Lists and lines refill the same vertex buffer in turn, each through its own
 * vertex array, so data has to be uploaded again before each drawing.
 */
#include "device/render/flat_pass.h"

#include "graphics/debug_lines.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace toehold::render {
namespace {

struct LineEnd {
    Vec3 position;
    Color color;
};

// Finds out whether a batch needs its picture repeated. A uv of 1 lies 0.5 from the middle and
// stays inside, while 1.2 lies 0.7 away and counts as beyond; the extra 0.001 absorbs rounding at
// the edge.
bool readsBeyondItsPicture(const DrawList& list, const DrawBatch& batch) {
    return std::ranges::any_of(std::span(list.indices).subspan(batch.firstIndex, batch.indexCount), [&](auto index) {
        const Vec2 fromMiddle = glm::abs(list.vertices[index].uv - 0.5f);
        return std::max(fromMiddle.x, fromMiddle.y) > 0.501f;
    });
}

} // namespace

FlatPass::FlatPass(Textures& textures) : textures_(textures) {
    // A vertex array remembers the buffer that is bound when its attributes are set, so this has
    // to come first.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindVertexArray(listArray_);
    gl::attribute(0, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, position));
    gl::attribute(1, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    gl::attribute(2, 4, GL_UNSIGNED_BYTE, sizeof(DrawVertex), offsetof(DrawVertex, color));
    glBindVertexArray(lineArray_);
    gl::attribute(0, 3, GL_FLOAT, sizeof(LineEnd), offsetof(LineEnd, position));
    // Colours share location 2 with the list's, but as floats and not bytes.
    gl::attribute(2, 4, GL_FLOAT, sizeof(LineEnd), offsetof(LineEnd, color));
}

void FlatPass::draw(const DrawList& list, const Mat4& toClip, DrawCounts& counts) {
    if (list.batches.empty()) return;
    begin(toClip);
    glBindVertexArray(listArray_);
    gl::upload(GL_ARRAY_BUFFER, vertices_, list.vertices, GL_STREAM_DRAW);
    // The index buffer's binding belongs to the bound vertex array, so `listArray_` must be bound
    // before this upload.
    gl::upload(GL_ELEMENT_ARRAY_BUFFER, indices_, list.indices, GL_STREAM_DRAW);
    for (const DrawBatch& batch : list.batches) {
        select(batch, readsBeyondItsPicture(list, batch));
        // With an index buffer bound, the last argument is an offset in bytes: a batch that starts
        // at index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
        counts.addCall(batch.indexCount / 3);
    }
}

void FlatPass::drawDebugLines(const Mat4& worldToClip, DrawCounts& counts) {
    std::vector<LineEnd> ends;
    for (const debugLines::Line& line : debugLines::all())
        ends.insert(ends.end(), {{line.from, line.color}, {line.to, line.color}});
    if (ends.empty()) return;
    begin(worldToClip);
    select({}, false);
    glBindVertexArray(lineArray_);
    gl::upload(GL_ARRAY_BUFFER, vertices_, ends, GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(ends.size()));
    // Lines add a call but no triangles.
    counts.addCall(0);
}

void FlatPass::begin(const Mat4& toClip) {
    program_.use();
    glUniformMatrix4fv(toClip_, 1, GL_FALSE, &toClip[0].x);
}

void FlatPass::select(const DrawBatch& batch, bool repeats) {
    const bool bottomUp = textures_.bind(batch.picture, repeats);
    // Taken as offset and factor, 1 and -1 turn v into 1 - v, and 0 and 1 leave it alone.
    glUniform2f(flip_, bottomUp ? 1 : 0, bottomUp ? -1 : 1);
    glUniform4fv(clip_, 1, &batch.clip.x);
}

} // namespace toehold::render
