#pragma once

#include "core/event.h"
#include "scene/component.h"
#include "ui/pointer.h"

namespace toehold {

struct AudioClip;
class Image;
class UiRect;

/// A value between two ends, set by dragging; without `interactable` it is a progress bar.
class Slider final : public Component, public PointerHandler {
public:
    float min = 0;
    float max = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Handle<Image> fill;     ///< filled up to the value
    Handle<UiRect> handle;  ///< anchored at the value along its parent
    Asset<AudioClip> sound; ///< ticks as a finger moves the value

    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps to the range, and raises onValueChanged if that changes the value.
    void setValue(float value);

    void describe(Fields& f) override;
    void onWake() override { show(); }
    void onPointerDown(const PointerEvent& event) override { onPointerDrag(event); }
    void onPointerDrag(const PointerEvent& event) override;
    bool keepsDrags() const override { return true; }

private:
    void show();

    float value_ = 0;
};

} // namespace toehold
