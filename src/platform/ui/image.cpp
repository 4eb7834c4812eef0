/*
 * Hands the image's settings to Fields by name, all but uvOffset.
 */
#include "ui/image.h"

namespace toehold {

void Image::describe(Fields& f) {
    f("picture", picture)("color", color)("bottomColor", bottomColor)("fit", fit)("corner", corner);
    f("fillAmount", fillAmount)("tile", tile)("blocksTouches", blocksTouches);
}

TOEHOLD_COMPONENT(Image);

} // namespace toehold
