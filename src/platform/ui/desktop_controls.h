#pragma once

#include "input/keys.h"
#include "scene/behaviour.h"
#include "ui/pad_focus.h"

#include <map>

namespace toehold {

class Label;

/// Lets a key or a pad button stand in for a finger on this element, whenever a finger could reach it.
class KeyShortcut final : public Behaviour {
public:
    Key key = Key::None;
    Key pad = Key::None;
    Handle<Label> hint; ///< names the button of the device in use

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
};

/// Lets the mouse and the pad's right stick drag a finger over this element, whenever a finger could reach it.
///
/// The finger travels as a real one would: as far as the mouse, scaled, and at the stick's pace. So the camera turns
/// as far at any frame rate.
class LookArea final : public Component {
public:
    bool capturesMouse = true; ///< otherwise the mouse stays free for buttons, and drags as a finger does
    float mouseGain = 0.6f;    ///< pixels of drag for each pixel that the mouse travels
    Vec2 stickGain{840, 720};  ///< pixels a second of drag at full tilt
    float slowestDrag = 42;    ///< pixels a second; slower would be ignored, so the travel is saved up

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

/// Works the touch controls for a player at a keyboard or a gamepad, so that the game has only touches to read.
class DesktopControls {
public:
    /// Adds this frame's stand-in touches to the input.
    void update();

private:
    void pressShortcuts();
    void press(Key key, const Object& element);
    void drag(const LookArea* area);

    PadFocus focus_;
    std::map<Key, Vec2> pressing_; ///< where each held key's finger rests
    bool dragging_ = false;
    Handle<const LookArea> draggedArea_;
    Vec2 dragPoint_{0};
    Vec2 unspent_{0}; ///< pixels
};

/// Writes the words for the device in use into a hint. Its parent is hidden when there are none.
void showHint(Label& hint, std::string_view onKeyboard, std::string_view onGamepad);

} // namespace toehold
