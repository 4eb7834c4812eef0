/*
 * Reads a finish over the one inherited from the group: fields that are given replace the group's,
 * except the shade.
 */
#include "models/piece.h"

#include "core/fields.h"

namespace toehold::sculpt {

void Finish::describe(Fields& f) {
    float ownShade = 1;
    f("color", color)("top", top)("shade", ownShade)("vary", vary)("speckle", speckle)("fade", fade);
    f("smooth", smooth)("sides", sides)("rough", rough);
    // Shades multiply down the tree: 0.5 in a group of 0.8 gives 0.4.
    shade *= ownShade;
    if (const std::optional<Source> value = f.take("glow"))
        glow = value->isBoolean() ? float(value->boolean()) : clamp01(readAs<float>(*value));
    if (sides < 3 || sides > 64) f.source().fail("a round shape has 3 to 64 sides");
}

} // namespace toehold::sculpt
