#include "ui/desktop_controls.h"

#include "input/input.h"
#include "scene/roster.h"
#include "ui/label.h"
#include "ui/pointer.h"
#include "ui/slider.h"
#include "ui/ui_rect.h"

namespace toehold {
namespace {

constexpr int lookFinger = Input::firstStandInFinger;
int fingerOf(Key key) { return lookFinger + static_cast<int>(key); }

/// What is printed on a key or a pad button.
std::string_view keyCap(Key key) {
    switch (key) {
    case Key::None: return "";
    case Key::Escape: return "Esc";
    case Key::Control: return "Ctrl";
    case Key::MouseLeft: return "LMB";
    case Key::MouseRight: return "RMB";
    case Key::PadLeftBumper: return "LB";
    case Key::PadRightBumper: return "RB";
    case Key::PadLeftTrigger: return "LT";
    case Key::PadRightTrigger: return "RT";
    case Key::PadLeftStick: return "L3";
    case Key::PadRightStick: return "R3";
    default:
        // Relies on the names standing in enum order. A pad button loses its prefix, so PadA reads
        // "A".
        const std::string_view name = enumNames(key)[static_cast<std::size_t>(key)];
        return isPadButton(key) ? name.substr(std::string_view("Pad").size()) : name;
    }
}

} // namespace

void showHint(Label& hint, std::string_view onKeyboard, std::string_view onGamepad) {
    const Input::Device device = input().lastDevice();
    hint.text = device == Input::Device::Keyboard ? onKeyboard : device == Input::Device::Gamepad ? onGamepad : "";
    // The parent is used unchecked, so a hint must have one, and whatever else lies beneath it is
    // hidden too.
    hint.object().parent()->setActive(!hint.text.empty());
}

void KeyShortcut::describe(Fields& f) { f("key", key)("pad", pad)("hint", hint); }

void KeyShortcut::onEnable() { Roster<KeyShortcut>::join(this); }
void KeyShortcut::onDisable() { Roster<KeyShortcut>::leave(this); }

void KeyShortcut::onFrame() {
    if (hint) showHint(*hint, keyCap(key), keyCap(pad));
}

void LookArea::describe(Fields& f) {
    f("capturesMouse", capturesMouse)("mouseGain", mouseGain)("stickGain", stickGain)("slowestDrag", slowestDrag);
}

void LookArea::onEnable() { Roster<LookArea>::join(this); }
void LookArea::onDisable() { Roster<LookArea>::leave(this); }

void DesktopControls::update() {
    const auto& areas = Roster<LookArea>::all();
    const auto open = std::ranges::find_if(areas, [](const LookArea* area) { return isReachable(area->object()); });
    // No area while the player types, which also lets go of a captured mouse in drag().
    const LookArea* area = open == areas.end() || input().typing ? nullptr : *open;
    // Comes before pressShortcuts(), which presses the target chosen here.
    focus_.update(area && area->capturesMouse);
    pressShortcuts();
    drag(area);
}

void DesktopControls::press(Key key, const Object& element) {
    // One finger per key: if two shortcuts share a key, the first reachable one takes it and the
    // other is refused.
    if (!input().wentDown(key) || pressing_.contains(key) || !isReachable(element)) return;
    pressing_[key] = UiPlacement::of(element).center;
    input().addStandIn({fingerOf(key), Touch::Stage::Began, pressing_[key]});
}

void DesktopControls::pressShortcuts() {
    std::vector<Key> lifted;
    // Fingers from earlier frames go first, so a key that is pressed further down gets only its
    // Began in this frame.
    for (const auto& [key, point] : pressing_) {
        const bool held = input().isHeld(key);
        input().addStandIn({fingerOf(key), held ? Touch::Stage::Stationary : Touch::Stage::Ended, point});
        if (!held) lifted.push_back(key);
    }
    // The focused widget comes before the shortcuts, so when it takes the A button, a shortcut on
    // the same button gets nothing. A slider is left out because PadFocus nudges it with the
    // D-pad.
    if (const Object* chosen = focus_.target(); chosen && !chosen->get<Slider>()) press(Key::PadA, *chosen);
    for (const KeyShortcut* shortcut : Roster<KeyShortcut>::all())
        for (const Key key : {shortcut->key, shortcut->pad}) {
            // A free mouse is a finger already.
            if ((key == Key::MouseLeft || key == Key::MouseRight) && !input().mouseCaptured) continue;
            press(key, shortcut->object());
        }
    // Erased only after the presses, so a key that was released and pressed again within a frame
    // cannot get Ended and Began together.
    for (const Key key : lifted) pressing_.erase(key);
}

void DesktopControls::drag(const LookArea* area) {
    // The old state is kept because travel counts only if the mouse was captured before this
    // frame; what it did while free is not a look.
    const bool wasCaptured = std::exchange(input().mouseCaptured, area && area->capturesMouse);

    // A real finger has the area to itself.
    const bool touched =
        std::ranges::any_of(input().touches(), [](const Touch& touch) { return touch.finger < lookFinger; });
    // A drag begun on another area, as before a change of scene, ends: the new one never heard it begin.
    if (!area || touched || (dragging_ && draggedArea_.get() != area)) {
        if (std::exchange(dragging_, false)) input().addStandIn({lookFinger, Touch::Stage::Ended, dragPoint_});
        // Saved travel is dropped, or it would jump into the next drag.
        unspent_ = Vec2(0);
        return;
    }

    // The floor keeps the division below finite when no time has passed.
    const float elapsed = std::max(world().clock().realDelta, 1e-4f);
    const Vec2 tilt = input().rightStick();
    // Multiplying by the length squares the response for fine aim: half tilt to the side gives 0.5
    // * 0.5 * 840 = 210 pixels a second, not 420.
    unspent_ += tilt * glm::length(tilt) * area->stickGain * elapsed;
    if (wasCaptured) unspent_ += input().mouseDelta() * area->mouseGain;

    // At 60 frames a second, 42 pixels a second is 0.7 a frame. Travel of 0.3 a frame is saved at
    // 0.3 and 0.6, then sent as 0.9 in the third frame.
    const bool enough = glm::length(unspent_) / elapsed >= area->slowestDrag;
    if (dragging_) {
        // The finger stays at the point where it began and only its delta carries the travel, so a
        // long turn never runs off the area.
        input().addStandIn({lookFinger, enough ? Touch::Stage::Moved : Touch::Stage::Stationary, dragPoint_,
                            enough ? unspent_ : Vec2(0)});
        if (enough) unspent_ = Vec2(0);
    } else if (enough) {
        dragging_ = true;
        draggedArea_ = area;
        dragPoint_ = UiPlacement::of(area->object()).center;
        // Began carries no travel; unspent_ is kept and goes out with a later Moved.
        input().addStandIn({lookFinger, Touch::Stage::Began, dragPoint_});
    }
}

TOEHOLD_COMPONENT(KeyShortcut);
TOEHOLD_COMPONENT(LookArea);

} // namespace toehold
