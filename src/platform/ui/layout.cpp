/*
 * Places children along the flow by their middles, measured from the parent's left or top edge.
 * Sizes are settled from the innermost layout outwards.
 */
#include "ui/layout.h"

#include "ui/ui_rect.h"

namespace toehold {
namespace {

/// Puts a child's middle so far from its parent's left edge (side 0) or top edge (side 1).
void place(UiRect& child, int side, float distance) {
    child.anchorMin[side] = child.anchorMax[side] = float(side);
    child.pivot[side] = 0.5f;
    // y points up, so a distance down from the top edge is negative.
    child.position[side] = side == 0 ? distance : -distance;
}

} // namespace

void Layout::describe(Fields& f) {
    f("flow", flow)("spacing", spacing)("padding", padding)("align", align)("fit", fit);
}

void Layout::arrangeBeneath(Object& object) {
    // Children first: a nested layout with fit changes its own size, which the layout around it
    // then reads.
    for (Object* child : object.children())
        if (child->activeSelf()) arrangeBeneath(*child);
    if (const auto layout = object.get<Layout>()) layout->arrange();
}

void Layout::arrange() {
    std::vector<UiRect*> items;
    for (const Object* child : object().children())
        if (const auto rect = child->get<UiRect>(); rect && child->activeSelf()) items.push_back(rect);

    // A grid is a column of rows that hold several children each.
    Vec2 room = UiPlacement::of(object()).size;
    const int side = flow == Flow::row ? 0 : 1;
    std::size_t abreast = 1;
    if (flow == Flow::grid && !items.empty()) {
        const float pitch = items.front()->size.x + spacing.x;
        // The first child's width sets the pitch for all. Room 320, padding 10, width 90 and
        // spacing 10 give (320 - 20 + 10) / 100 = 3.1, so 3 abreast; a narrow room still gets 1.
        abreast = std::size_t(std::max(1.0f, (room.x - 2 * padding + spacing.x) / pitch));
        for (std::size_t i = 0; i < items.size(); ++i)
            place(*items[i], 0, room.x / 2 + (float(i % abreast) - float(abreast - 1) / 2) * pitch);
    }

    // The loop adds a spacing after the last item too, so one is taken off in advance.
    float length = 2 * padding - (items.empty() ? 0 : spacing[side]);
    for (std::size_t i = 0; i < items.size(); i += abreast) length += items[i]->size[side] + spacing[side];
    if (fit) room[side] = get<UiRect>()->size[side] = length;

    // With fit, room equals length and align has no effect.
    float start = padding + (room[side] - length) * align;
    for (std::size_t i = 0; i < items.size(); ++i) {
        place(*items[i], side, start + items[i]->size[side] / 2);
        if ((i + 1) % abreast == 0) start += items[i]->size[side] + spacing[side];
    }
}

TOEHOLD_COMPONENT(Layout);

} // namespace toehold
