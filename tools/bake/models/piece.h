#pragma once

#include "core/fields.h"
#include "models/solids.h"

#include <cstdint>
#include <optional>

namespace toehold::sculpt {

/// How a shape is finished. A group hands its own down to the shapes in it.
struct Finish {
    Color color = colors::white;
    std::optional<Color> top; ///< of the faces that look up
    float shade = 1;          ///< brightness factor
    float vary = 0;           ///< random spread of the brightness from solid to solid
    float speckle = 0;        ///< and from face to face
    float fade = 0;           ///< how much darker the bottom is than the top
    float glow = 0;           ///< 0 is lit by the scene, 1 shines in its own colour
    bool smooth = false;
    int sides = 8;   ///< of round shapes
    float rough = 0; ///< share of its radius by which a corner may stray

    void describe(Fields& f);
};

/// One solid, placed in its model.
struct Piece {
    Solid solid;
    Mat4 placement{1}; ///< may mirror
    Finish finish;
    std::vector<Color> bands, stripes; ///< taken in turn, in place of the finish's colour
    std::vector<int> bones;            ///< of the model's skeleton
    std::uint64_t seed = 0;            ///< of its random shading
};

} // namespace toehold::sculpt
