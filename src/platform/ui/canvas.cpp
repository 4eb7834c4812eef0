/*
 * Keeps a roster of enabled canvases, from which inOrder() picks those of one space, sorted, and
 * works out how far a screen canvas is scaled.
 */
#include "ui/canvas.h"

#include "input/input.h"
#include "scene/roster.h"
#include "ui/interface.h"

namespace toehold {

void Canvas::describe(Fields& f) {
    f("space", space)("size", size)("order", order)("metresPerUnit", metresPerUnit)("facesCamera", facesCamera);
    f("growsBeyond", growsBeyond)("mostGrowth", mostGrowth);
}

void Canvas::onEnable() {
    Roster<Canvas>::join(this);
    world().system<Interface>();
}

void Canvas::onDisable() { Roster<Canvas>::leave(this); }

float Canvas::scale() const {
    // The smaller ratio lets the whole canvas fit: 800 by 600 on a screen of 1600 by 900 gives 2
    // and 1.5, so 1.5.
    const Vec2 fit = input().screenSize / size;
    return space == Space::screen ? std::min(fit.x, fit.y) : 1;
}

std::vector<Canvas*> Canvas::inOrder(Space space) {
    std::vector<Canvas*> canvases = Roster<Canvas>::all();
    std::erase_if(canvases, [space](const Canvas* canvas) { return canvas->space != space; });
    // The object's id settles equal orders, as this sort doesn't keep ties in place.
    std::ranges::sort(canvases, {},
                      [](const Canvas* canvas) { return std::pair(canvas->order, canvas->object().id()); });
    return canvases;
}

void CanvasGroup::describe(Fields& f) {
    f("alpha", alpha)("interactable", interactable)("blocksTouches", blocksTouches);
}

TOEHOLD_COMPONENT(Canvas);
TOEHOLD_COMPONENT(CanvasGroup);
TOEHOLD_COMPONENT(UiMask);

} // namespace toehold
