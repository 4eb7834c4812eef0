/*
 * Keeps a value within min and max and shows it as a share of that range. Dragging goes through
 * setValue, so it clamps, rounds and raises the event just as a call from code does.
 */
#include "ui/slider.h"

#include "audio/mixer.h"
#include "ui/image.h"
#include "ui/ui_rect.h"

namespace toehold {

void Slider::describe(Fields& f) {
    f("min", min)("max", max)("value", value_)("wholeNumbers", wholeNumbers)("interactable", interactable);
    f("fill", fill)("handle", handle)("sound", sound);
    // Shares are divided by max - min, so an empty range can't be allowed.
    if (max <= min) f.source().fail("max must be above min");
    value_ = std::clamp(value_, min, max);
}

void Slider::setValue(float value) {
    value = std::clamp(wholeNumbers ? std::round(value) : value, min, max);
    if (value == value_) return;
    value_ = value;
    show();
    onValueChanged(value_);
}

void Slider::onPointerDrag(const PointerEvent& event) {
    if (!interactable) return;
    const UiPlacement track = UiPlacement::of(handle ? *handle->object().parent() : object());
    constexpr float notches = 16;
    // Ticks by sixteenths of the range: from 0.40 to 0.42 of it, 6.4 rounds to 6 and 6.72 to 7, so
    // it sounds.
    const auto notch = [this] { return std::lround(notches * (value_ - min) / (max - min)); };
    const auto before = notch();
    setValue(std::lerp(min, max, track.toLocal(event.position).x / track.size.x + 0.5f));
    if (notch() != before) playClip(sound);
}

void Slider::show() {
    const float share = (value_ - min) / (max - min);
    if (fill) fill->fillAmount = share;
    if (handle) handle->anchorMin.x = handle->anchorMax.x = share;
}

TOEHOLD_COMPONENT(Slider);

} // namespace toehold
