/*
 * Gives each of the label's fields a name; escapeTags() is defined beside the tag reader.
 */
#include "ui/label.h"

namespace toehold {

void Label::describe(Fields& f) {
    f("text", text)("literal", literal)("size", size)("color", color)("align", align)("wrap", wrap);
    f("outline", outline)("outlineColor", outlineColor);
}

TOEHOLD_COMPONENT(Label);

} // namespace toehold
