#pragma once

#include "core/math.h"

namespace toehold {

class Object;

/// One finger, or the mouse acting as one. Pixels from the bottom left corner of the screen.
struct PointerEvent {
    int id = 0; ///< the id of the touch in input()
    Vec2 position{0};
    Vec2 delta{0}; ///< since the last frame
};

/// Inherit from this beside Component to be touched. A press goes to the topmost element under the finger, or to
/// its nearest parent with a handler, and that object keeps the finger until it lifts.
class PointerHandler {
public:
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    /// Also called when the press is lost: the object was hidden, or a scroll view took the finger.
    virtual void onPointerUp(const PointerEvent&) {}
    /// After onPointerUp, when the finger lifted on the element that it pressed.
    virtual void onPointerClick(const PointerEvent&) {}
    /// Whether it keeps a moving finger from a scroll view around it.
    virtual bool keepsDrags() const { return false; }

protected:
    ~PointerHandler() = default;
};

/// The object whose handlers a touch at this point would reach; null over nothing, or over a plain backdrop.
Object* touchTargetAt(Vec2 screenPoint);

/// Whether a touch in the middle of this element would reach it: it is shown, on the screen and not covered.
bool isReachable(const Object& element);

} // namespace toehold
