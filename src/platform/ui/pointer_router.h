#pragma once

#include "core/handle.h"
#include "ui/pointer.h"

#include <map>

namespace toehold {

/// Turns the frame's touches into calls on pointer handlers, each finger apart from the others.
class PointerRouter {
public:
    void route();

    bool isPressed(const Object& element) const;

private:
    struct Press {
        Handle<Object> target;
        Vec2 start{0};
    };

    void begin(const PointerEvent& event);
    void drag(Press& press, const PointerEvent& event);

    std::map<int, Press> presses_; ///< by finger
};

} // namespace toehold
