/*
 * Turns a scenario's gestures into touches, keys and stick positions on the game's input. Gestures
 * such as taps, drags and key strokes step the game themselves, while holding buttons, tilting the
 * stick and dragging the view only set input for the caller's next step. Touches are told apart by
 * finger number, so the thumb can steer while others look and press.
 */
#include "playtest/hands.h"

#include "input/input.h"
#include "level/game_manager.h"
#include "ui/joystick.h"
#include "ui/pointer.h"
#include "ui/ui_rect.h"

namespace toehold::playtest {
namespace {

// Buttons take numbers from 3 up in the order they are first held. `release` leaves the entry in
// the map, so a button keeps its number and no two share one.
enum Finger { tapping, steering, looking, firstOnButtons };

Vec2 centreOf(const Object& element) { return UiPlacement::of(element).center; }

bool isDown(int finger) {
    return std::ranges::any_of(input().touches(), [&](const Touch& touch) {
        return touch.finger == finger && touch.stage != Touch::Stage::Ended;
    });
}

} // namespace

void Hands::tap(std::string_view element) {
    test_.waitFor(fmt::format("\"{}\" to be shown", element), [&] { return test_.isShown(element); });
    tap(test_.object(element));
}

void Hands::tap(Object& element) {
    // A person waits for a button to stop sliding about, too.
    const Handle<Object> target = &element;
    // Holds the centre from the previous look. The wait ends when two looks in a row differ by
    // less than 2 pixels, and the tap then uses the latest centre.
    Vec2 before(-1);
    test_.waitFor(fmt::format("\"{}\" to be within reach", element.path()), [&] {
        return target && isReachable(*target) &&
               distance(std::exchange(before, centreOf(*target)), centreOf(*target)) < 2;
    });
    tapAt(before);
}

void Hands::tapAt(const Vec2& point) { drag(point, point, 0.05f); }

void Hands::drag(const Vec2& from, const Vec2& to, float seconds) {
    for (float gone = 0;; gone += test_.lastFrameTime()) {
        input().touch(tapping, blend(from, to, std::min(gone / seconds, 1.0f)));
        test_.step();
        // Testing after the step lets the finger spend a frame at the end point before it lifts,
        // even when a long frame has skipped most of the way.
        if (gone >= seconds) break;
    }
    input().lift(tapping);
    test_.step();
    test_.step();
}

void Hands::strike(Key key) {
    // The frame between press and release lets the game see the key down.
    input().press(key);
    test_.step();
    input().release(key);
    test_.step();
}

void Hands::type(std::string_view text) {
    input().type(text);
    test_.step();
}

void Hands::hold(std::string_view button) {
    const int finger = firstOnButtons + static_cast<int>(buttonFingers_.size());
    const Handle<Object> element = GameManager::ins->gameplay.panel->find(button);
    if (!element) test_.fail(fmt::format("there is no button \"{}\"", button));
    input().touch(buttonFingers_.try_emplace(std::string(button), finger).first->second, centreOf(*element));
}

void Hands::release(std::string_view button) {
    if (const auto held = buttonFingers_.find(button); held != buttonFingers_.end()) input().lift(held->second);
}

void Hands::tiltStick(const Vec2& tilt) {
    const Handle<Joystick> stick = GameManager::ins->gameplay.joystick;
    // A stick that has been hidden has lost the thumb, which must come down afresh.
    if (!stick->isRunning()) {
        if (std::exchange(onStick_, false)) input().lift(steering);
        return;
    }
    const UiPlacement base = stick->base->placement();
    // A thumb that lands beside the stick would fetch it over.
    const float reach = isDown(steering) ? 1 : 0.9f;
    // On a base 200 wide, a full tilt lands 90 from the centre at first and moves out to 100 once
    // the thumb is down.
    input().touch(steering, base.toScreen(tilt * reach * base.size.x / 2.0f));
    onStick_ = true;
}

void Hands::dragLook(const Vec2& pixels) {
    const Vec2 home = input().screenSize * Vec2(0.55f, 0.62f), room = input().screenSize * 0.18f;
    const Vec2 next = lookPoint_ ? *lookPoint_ + pixels : home;
    // On a screen 1000 wide the finger starts at x = 550 and may stray 180 either way. A step
    // beyond that lifts it, and a later call puts it down at the start again, without applying
    // that call's pixels.
    if (isZero(pixels) || glm::any(glm::greaterThan(glm::abs(next - home), room))) {
        if (std::exchange(lookPoint_, {})) input().lift(looking);
    } else if (lookPoint_ || !isDown(looking)) {
        input().touch(looking, *(lookPoint_ = next));
    }
}

void Hands::moveMouse(const Vec2& pixels) { input().moveMouse(input().mousePosition() + pixels, pixels); }

void Hands::tiltRightStick(const Vec2& tilt) { input().setRightStick(tilt); }

void Hands::liftAll() {
    for (int finger = 0; finger < firstOnButtons + static_cast<int>(buttonFingers_.size()); ++finger)
        input().lift(finger);
    // Without this the next drag would carry on from a point where no finger rests.
    lookPoint_.reset();
    onStick_ = false;
}

} // namespace toehold::playtest
