#include "ui/button.h"

namespace toehold {

void Button::describe(Fields& f) {
    f("interactable", interactable)("disabledTint", disabledTint)("onPress", onPress)("onClick", onClick);
}

void Button::onPointerDown(const PointerEvent&) {
    if (interactable) onPress();
}

void Button::onPointerClick(const PointerEvent&) {
    if (interactable) onClick();
}

TOEHOLD_COMPONENT(Button);

} // namespace toehold
