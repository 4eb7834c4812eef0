#pragma once

#include "core/handle.h"
#include "core/math.h"

namespace toehold {

class Object;

/// Lets a gamepad reach every widget of a menu: the D-pad moves a ring between the buttons, and nudges a slider.
class PadFocus {
public:
    /// The ring goes when its widget does, when another device is used, and during play.
    void update(bool playing);

    /// The widget that the pad's A button presses; null while there is no ring.
    Object* target() const { return target_; }

private:
    void move(Vec2 direction);
    void showRing();

    Handle<Object> target_, ring_;
};

} // namespace toehold
