#pragma once

#include <string>

namespace toehold::render {

/// What the picture may cost.
struct Quality {
    int samples = 4;       ///< per pixel, against jagged edges
    int shadowSize = 2048; ///< texels along each side of the shadow map
    bool softShadows = true;

    /// For playing where the processor has to do the drawing.
    static Quality software() { return {.samples = 0, .shadowSize = 1024, .softShadows = false}; }

    std::string shaderDefines() const {
        return "#define SHADOW_SIZE " + std::to_string(shadowSize) + ".0\n" +
               (softShadows ? "#define SOFT_SHADOWS\n" : "");
    }
};

/// What a frame drew, with its shadows, render textures and interface.
struct DrawCounts {
    int triangles = 0;
    int drawCalls = 0;
    float coarseness = 1; ///< above 1 if the budget took more detail than the distance would have
    int droppedCalls = 0; ///< left out to keep within the budget

    void addCall(std::size_t callTriangles) {
        triangles += static_cast<int>(callTriangles);
        ++drawCalls;
    }
};

/// No view draws more than this; finer detail is left out to keep within it.
inline constexpr DrawCounts drawBudget{.triangles = 150'000, .drawCalls = 150};

} // namespace toehold::render
