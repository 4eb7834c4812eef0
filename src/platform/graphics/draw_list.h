#pragma once

#include "core/math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace toehold {

struct Picture;

struct DrawVertex {
    Vec2 position;       ///< in the list's own units: x right, y down
    Vec2 uv;             ///< (0, 0) is the picture's top left corner
    std::uint32_t color; ///< sRGB with straight alpha, red in the lowest byte; multiplies the picture
};

/// A run of triangles that share a picture and a clip rectangle.
struct DrawBatch {
    std::shared_ptr<const Picture> picture; ///< straight alpha; null draws plain colour
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};    ///< left, top, right, bottom, in the list's units
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Flat, textured triangles, drawn in order: all that the renderer knows of an interface.
struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch> batches;

    /// Joins batches of the same picture and clip, wherever that leaves the result as it was.
    void mergeBatches();

    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

/// A draw list that stands in the scene, where nearer things hide it.
struct WorldDrawList {
    DrawList list;
    Mat4 toWorld{1}; ///< takes (x, y, 0) of the list into the world
};

/// Everything flat that one frame shows.
struct Overlay {
    Vec2 screenSize{0};               ///< pixels; set by the renderer before it asks for the lists
    std::vector<WorldDrawList> world; ///< sorted far to near by the renderer
    DrawList screen;                  ///< in pixels, over everything else
};

} // namespace toehold
