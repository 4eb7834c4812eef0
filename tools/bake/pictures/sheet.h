#pragma once

#include "core/fields.h"
#include "core/picture.h"
#include "pictures/contour.h"

namespace toehold::bake {

/// One stroke of the brush. Lengths are in the units of its sheet's view.
struct Figure {
    Contour contour;
    Color color;
    std::optional<Color> to; ///< the colour at the bottom of the picture
    float opacity = 1;
    float line = 0;      ///< draws the edge this wide instead of filling
    float grow = 0;      ///< swells a filled figure, which rounds its corners
    float blur = 0;      ///< its edge fades over this far to either side
    float fadeOut = 0;   ///< it fades from the picture's middle to nothing at this distance
    int around = 1;      ///< copies around the picture's middle
    bool inside = false; ///< paints only where there is paint already
    bool edged = false;  ///< is outlined against earlier figures too

    void describe(Fields& f);
};

/// Pictures of one size and style.
struct Sheet {
    Vec2 view{32};     ///< the size that the figures are drawn in, y down
    int pixels = 128;  ///< width of the baked pictures
    float outline = 0; ///< of ink, around all the figures of a picture together
    std::map<std::string, std::vector<Figure>> pictures;

    void describe(Fields& f);
    Picture draw(std::vector<Figure> figures) const;
};

} // namespace toehold::bake
