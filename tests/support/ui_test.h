#pragma once

#include "input/input.h"
#include "support/world_test.h"
#include "ui/ui_rect.h"

namespace toehold {

/// A test that touches an interface, on a screen where a canvas unit is a pixel.
class UiTest : public WorldTest {
protected:
    UiTest() { input().screenSize = {1920, 1080}; }

    /// Opens a canvas with these children, and lets it settle for a frame.
    void show(const std::string& children) const {
        open(R"({"name": "Canvas", "components": {"Canvas": {}}, "children": [)" + children + "]}");
        step();
    }

    template <class T> static T& the(std::string_view path) { return *world().find(path)->get<T>(); }
    static Vec2 middleOf(std::string_view path) { return UiPlacement::of(*world().find(path)).center; }

    void touch(Vec2 point, int finger = 0) const {
        input().touch(finger, point);
        step();
    }
    void lift(int finger = 0) const {
        input().lift(finger);
        step();
    }
    void tap(std::string_view path) const {
        touch(middleOf(path));
        lift();
    }
    void strike(Key key) const {
        input().press(key);
        input().release(key);
        step(2);
    }
};

} // namespace toehold
