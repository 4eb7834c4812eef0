#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

#include <optional>

namespace toehold {

class Label;
class UiRect;

/// The on-screen stick. It comes to a thumb that lands anywhere in its rectangle; with no thumb on it, WASD, the
/// arrow keys and the pad's left stick move it.
class Joystick final : public Behaviour, public PointerHandler {
public:
    Handle<UiRect> base;   ///< a child; half its width is full tilt
    Handle<UiRect> knob;   ///< a child of the base
    Handle<Label> hint;    ///< names what moves it on the device in use
    float deadZone = 0.1f; ///< share of full tilt that counts as none

    /// x right, y forward; at most 1 long.
    Vec2 direction() const;

    void describe(Fields& f) override;
    void onWake() override;
    void onFrame() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    bool keepsDrags() const override { return true; }

private:
    std::optional<int> thumb_;
    Vec2 tilt_{0};
    Vec2 restPosition_{0};
};

} // namespace toehold
