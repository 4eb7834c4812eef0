#include "ui/pointer.h"

#include "input/input.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/ui_rect.h"

#include <ranges>

namespace toehold {
namespace {

bool takesPointers(const Object& object) {
    return std::ranges::any_of(object.components(), [](const auto& component) {
        return component->isRunning() && dynamic_cast<const PointerHandler*>(component.get());
    });
}

/// The topmost element at the point that handles or blocks touches.
Object* elementAt(Object& object, const UiPlacement& place, Vec2 point) {
    // Rules out the whole subtree, so the search goes on behind it.
    if (const auto group = object.get<CanvasGroup>(); group && !group->blocksTouches) return nullptr;
    const bool inside = place.contains(point);
    // Without a mask the children are still searched, as they may reach beyond their parent's
    // rectangle.
    if (!inside && object.get<UiMask>()) return nullptr;
    // Later children lie on top, so they are asked first.
    for (Object* child : object.children() | std::views::reverse)
        if (child->activeSelf())
            if (Object* hit = elementAt(*child, place.child(*child), point)) return hit;
    const auto image = object.get<Image>();
    return inside && (takesPointers(object) || (image && image->blocksTouches)) ? &object : nullptr;
}

} // namespace

Object* touchTargetAt(Vec2 screenPoint) {
    Object* hit = nullptr;
    for (const auto canvases = Canvas::inOrder(Canvas::Space::screen); Canvas * canvas : canvases | std::views::reverse)
        if (Object& root = canvas->object(); !hit) hit = elementAt(root, UiPlacement::of(root), screenPoint);

    Object* target = nullptr;
    // Climbs on to the root even after a target is found, since a group further up can still turn
    // the touch down.
    for (Object* object = hit; object; object = object->parent()) {
        if (const auto group = object->get<CanvasGroup>(); group && !group->interactable) return nullptr;
        if (!target && takesPointers(*object)) target = object;
    }
    return target;
}

bool isReachable(const Object& element) {
    if (!element.isActive()) return false;
    const Vec2 middle = UiPlacement::of(element).center;
    // Clamping leaves the point as it is only when it lies on the screen. A child without a
    // handler may cover the middle, as the climb from it ends at this element.
    return middle == glm::clamp(middle, Vec2(0), input().screenSize) && touchTargetAt(middle) == &element;
}

} // namespace toehold
