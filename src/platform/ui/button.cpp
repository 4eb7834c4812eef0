/*
 * Answers the pointer with a sound and the press event when it lands, and with the click event
 * afterwards, as long as the button is interactable.
 */
#include "ui/button.h"

#include "audio/mixer.h"

namespace toehold {

void Button::describe(Fields& f) {
    f("interactable", interactable)("disabledTint", disabledTint)("sound", sound)("onPress", onPress)("onClick",
                                                                                                      onClick);
}

void Button::onPointerDown(const PointerEvent&) {
    if (!interactable) return;
    playClip(sound);
    onPress();
}

void Button::onPointerClick(const PointerEvent&) {
    // Checked again, since the press may have switched the button off.
    if (interactable) onClick();
}

TOEHOLD_COMPONENT(Button);

} // namespace toehold
