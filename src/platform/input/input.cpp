/*
 * Gathers what devices report between frames and turns it into a state that holds still for the
 * frame. Keys, text, wheel, mouse motion and finger events wait until `run` takes them over in the
 * input phase, while the sticks and the mouse position take effect at once.
 */
#include "input/input.h"

#include <algorithm>

namespace toehold {

Vec2 Input::moveAxes() const {
    const auto held = [this](Key a, Key b) { return isHeld(a) || isHeld(b) ? 1.0f : 0.0f; };
    const Vec2 keys{held(Key::D, Key::Right) - held(Key::A, Key::Left),
                    held(Key::W, Key::Up) - held(Key::S, Key::Down)};
    // W and D together give (1, 1), which is scaled to about (0.71, 0.71); a stick tilted halfway
    // keeps its 0.5.
    const Vec2 sum = keys + leftStick_;
    return length(sum) > 1 ? normalized(sum) : sum;
}

void Input::press(Key key) {
    next_.keys.push_back(key);
    // A repeat of a key that is still down reaches `typedKeys`, but does not count as going down
    // again.
    if (!physical_[index(key)]) struck_.set(index(key));
    physical_.set(index(key));
    lastDevice_ = isPadButton(key) ? Device::Gamepad : Device::Keyboard;
}

void Input::release(Key key) { physical_.reset(index(key)); }

void Input::moveMouse(const Vec2& position, const Vec2& delta) {
    mousePosition_ = position;
    next_.mouseDelta += delta;
}

void Input::setLeftStick(const Vec2& tilt) {
    leftStick_ = tilt;
    // A stick that springs back to the centre does not make the gamepad the last device.
    if (!isZero(tilt)) lastDevice_ = Device::Gamepad;
}

void Input::setRightStick(const Vec2& tilt) {
    rightStick_ = tilt;
    if (!isZero(tilt)) lastDevice_ = Device::Gamepad;
}

void Input::touch(int finger, const Vec2& position) {
    fingerEvents_.push_back({finger, position});
    lastDevice_ = finger == mouseFinger ? Device::Keyboard : Device::Touchscreen;
}

void Input::lift(int finger) { fingerEvents_.push_back({finger, {}}); }

void Input::releaseAll() {
    physical_.reset();
    leftStick_ = rightStick_ = Vec2(0);
    // Waiting events go first, or a queued touch could put a finger down again after its lift.
    fingerEvents_.clear();
    for (const Touch& touch : touches_) lift(touch.finger);
}

void Input::run(Phase phase) {
    if (phase != Phase::Input) return;
    frame_ = std::exchange(next_, {});
    updateKeys();
    updateTouches();
}

void Input::updateKeys() {
    // A tap that came and went between two frames is held for one.
    held_ = physical_ | struck_;
    down_ = std::exchange(struck_, {});
}

void Input::updateTouches() {
    std::erase_if(touches_, [](const Touch& touch) {
        return touch.stage == Touch::Stage::Ended || touch.finger >= firstStandInFinger;
    });
    for (Touch& touch : touches_) touch = {touch.finger, Touch::Stage::Stationary, touch.position};

    // A finger changes its stage once in a frame; what follows waits its turn, so that no tap is lost.
    for (const FingerEvent& event : std::exchange(fingerEvents_, {})) {
        const auto touch = std::ranges::find(touches_, event.finger, &Touch::finger);
        // The queue was emptied above, so it holds only what this loop has put off. Once one event
        // of a finger waits, its later ones must wait too, to keep their order.
        const bool behind = std::ranges::count(fingerEvents_, event.finger, &FingerEvent::finger) > 0;
        if (touch == touches_.end()) {
            if (event.position) touches_.push_back({event.finger, Touch::Stage::Began, *event.position});
        } else if (behind || touch->stage == Touch::Stage::Began || touch->stage == Touch::Stage::Ended) {
            // A finger that lands and lifts between two frames is Began in this frame and Ended in
            // the next.
            fingerEvents_.push_back(event);
        } else if (!event.position) {
            touch->stage = Touch::Stage::Ended;
        } else if (*event.position != touch->position) {
            *touch = {event.finger, Touch::Stage::Moved, *event.position,
                      touch->delta + *event.position - touch->position};
        }
    }
}

} // namespace toehold
