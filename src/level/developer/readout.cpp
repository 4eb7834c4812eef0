/*
 * Builds a canvas under the owner and a text object under that canvas, then hands back the label
 * so that the caller can set its text.
 */
#include "level/developer/readout.h"

#include "scene/world.h"
#include "ui/canvas.h"
#include "ui/label.h"
#include "ui/ui_rect.h"

namespace toehold {

Handle<Label> addReadout(Object& owner, const Vec4& area, float fontSize, const Color& color) {
    const Handle<Object> sheet = world().create("Readout", &owner);
    sheet->add<Canvas>([](Canvas& canvas) {
        canvas.order = 100;
        canvas.size = {1280, 720};
    });
    const Handle<Object> line = world().create("Text", sheet);
    line->add<UiRect>([&](UiRect& rect) {
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        // The rectangle hangs from the top left corner with y pointing up, so a top of 20 becomes
        // -20.
        rect.position = {area.x, -area.y};
        rect.size = {area.z, area.w};
    });
    return line->add<Label>([&](Label& label) {
        label.size = fontSize;
        label.color = color;
        label.align = Label::Align::left;
    });
}

} // namespace toehold
