/*
 * Turns one thumb's offset from the base into a tilt, or reads the move axes when there is no
 * thumb. The knob is placed from direction(), so it shows just what a caller reads, dead zone
 * included.
 */
#include "ui/joystick.h"

#include "input/input.h"
#include "ui/desktop_controls.h"
#include "ui/label.h"
#include "ui/ui_rect.h"

namespace toehold {

void Joystick::describe(Fields& f) {
    f.required("base", base).required("knob", knob)("hint", hint)("deadZone", deadZone);
}

void Joystick::onWake() { restPosition_ = base->position; }

Vec2 Joystick::direction() const {
    if (!isRunning()) return Vec2(0);
    const Vec2 tilt = thumb_ ? tilt_ : input().moveAxes();
    return glm::length(tilt) < deadZone ? Vec2(0) : tilt;
}

void Joystick::onFrame() {
    // With a base 200 wide and a knob 80 wide, full tilt moves the knob (200 - 40) / 2 = 80 units.
    knob->position = direction() * (base->size - knob->size / 2.0f) / 2.0f;
    if (hint) showHint(*hint, "W A S D", "Left stick");
}

void Joystick::onPointerDown(const PointerEvent& event) {
    if (thumb_) return;
    thumb_ = event.id;
    // A thumb on the stick itself tilts it from where it rests.
    const UiPlacement stick = base->placement();
    // Elsewhere the base jumps to the thumb, so the tilt starts from zero.
    if (!stick.contains(event.position)) base->position += stick.toLocal(event.position);
    onPointerDrag(event);
}

void Joystick::onPointerDrag(const PointerEvent& event) {
    if (thumb_ != event.id) return;
    tilt_ = base->placement().toLocal(event.position) / (base->size.x / 2);
    // Only shortens: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) stays.
    tilt_ /= std::max(1.0f, glm::length(tilt_));
}

void Joystick::onPointerUp(const PointerEvent& event) {
    if (thumb_ != event.id) return;
    thumb_.reset();
    base->position = restPosition_;
}

TOEHOLD_COMPONENT(Joystick);

} // namespace toehold
