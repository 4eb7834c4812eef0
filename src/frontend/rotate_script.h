#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

namespace toehold {

/// Turns the previewed character as a finger drags across this element.
class RotateScript final : public Behaviour, public PointerHandler {
public:
    Vec2 mouseSensitivity{100}; ///< x is half the degrees turned for each pixel
    Handle<Object> playerBody;

    void describe(Fields& f) override { f("mouseSensitivity", mouseSensitivity).required("playerBody", playerBody); }

private:
    void onPointerDown(const PointerEvent&) override { dragging = true; }
    void onPointerUp(const PointerEvent&) override { dragging = false; }
    void onFrame() override;

    bool dragging = false;
    Vec2 startPos{0};
    Quat originalBodyRot = noRotation;
};

} // namespace toehold
