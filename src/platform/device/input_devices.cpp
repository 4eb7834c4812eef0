/*
 * Translates SDL's events and device states into calls on the shared `input()`, and carries its
 * requests back to SDL. `handle` takes what arrives as events, while `update` polls sticks,
 * triggers and the gyroscope and brings the mouse and text modes into line. Positions are turned
 * from SDL's top-left origin to a bottom-left one. A held left button also acts as a finger, as
 * long as the mouse is not captured when it goes down.
 */
#include "device/input_devices.h"

#include "core/log.h"
#include "device/key_map.h"
#include "input/input.h"

namespace toehold {
namespace {

constexpr float deadZone = 0.2f; // of a stick's travel

// Dropping `Key::None` here lets callers pass on whatever `keyOf` returns.
void setKey(Key key, bool down) {
    if (key == Key::None) return;
    if (down) input().press(key);
    else input().release(key);
}

float tiltOf(SDL_GameController* gamepad, SDL_GameControllerAxis axis) {
    return static_cast<float>(SDL_GameControllerGetAxis(gamepad, axis)) / SDL_JOYSTICK_AXIS_MAX;
}

// SDL counts a stick's downward tilt as positive, hence the minus. The dead zone is measured on
// the length of the whole tilt and not per axis, so a slight sideways lean in a strong push is
// kept.
Vec2 stickOf(SDL_GameController* gamepad, SDL_GameControllerAxis across, SDL_GameControllerAxis down) {
    const Vec2 tilt(tiltOf(gamepad, across), -tiltOf(gamepad, down));
    return normalized(tilt) * fractionBetween(deadZone, 0.95f, length(tilt));
}

void openLink(const std::string& address) {
    // Links come from other players' profiles, and the system would open files and programs just as readily.
    if (!address.starts_with("https://") && !address.starts_with("http://"))
        log::warn("not a web address, so it is not opened: {}", address);
    else if (SDL_OpenURL(address.c_str()) != 0) log::warn("{} can't be opened: {}", address, SDL_GetError());
}

} // namespace

InputDevices::InputDevices(SDL_Window& window) : window_(window) {
    // The first gyroscope that opens is used; one that fails to open leaves the pointer null, and
    // the search goes on.
    for (int i = 0; i < SDL_NumSensors() && !gyroscope_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO) gyroscope_.reset(SDL_SensorOpen(i));

    input().copyText.subscribe(this, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    input().openLink.subscribe(this, openLink);
    input().vibrate.subscribe(this, [this](int milliseconds) {
        // Both motors run at 0x9000 of at most 0xFFFF, a little over half strength.
        if (gamepad_) SDL_GameControllerRumble(gamepad_.get(), 0x9000, 0x9000, static_cast<Uint32>(milliseconds));
    });
}

void InputDevices::handle(const SDL_Event& event) {
    // Fingers are numbered from 0 by some systems and by address by others.
    const auto finger = [&] { return static_cast<int>(static_cast<Uint64>(event.tfinger.fingerId) % 97); };
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return handleKey(event.key);
    case SDL_TEXTINPUT: return input().type(event.text.text);
    case SDL_MOUSEMOTION:
        // SDL's y grows downwards, so the relative motion is negated to make upwards positive, as
        // `toPixels` does for the position.
        input().moveMouse(toPixels(event.motion.x, event.motion.y), Vec2(event.motion.xrel, -event.motion.yrel));
        if (mouseTouching_) input().touch(Input::mouseFinger, input().mousePosition());
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return handleMouseButton(event.button);
    case SDL_MOUSEWHEEL: return input().turnWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        // SDL gives fingers as fractions of the window from the top left: (0.25, 0.25) on a screen
        // of 800 by 600 becomes (200, 450).
        return input().touch(finger(), Vec2(event.tfinger.x, 1 - event.tfinger.y) * input().screenSize);
    case SDL_FINGERUP: return input().lift(finger());
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return setKey(keyOf(static_cast<SDL_GameControllerButton>(event.cbutton.button)), event.cbutton.state);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: return openGamepad();
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
        // Keys let go while another window has the focus send no event here, so they would stay
        // pressed.
        input().releaseAll();
        mouseTouching_ = false;
    }
}

void InputDevices::update() {
    // Comparing with SDL's own state means that SDL is called only when the wish and the mode
    // differ.
    if (SDL_GetRelativeMouseMode() != input().mouseCaptured)
        SDL_SetRelativeMouseMode(input().mouseCaptured ? SDL_TRUE : SDL_FALSE);
    if (SDL_IsTextInputActive() != input().typing) (input().typing ? SDL_StartTextInput : SDL_StopTextInput)();
    if (gamepad_) readGamepad();
    if (input().gyroscopeOn) readGyroscope();
}

void InputDevices::handleMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_RIGHT) setKey(Key::MouseRight, down);
    if (event.button != SDL_BUTTON_LEFT) return;
    setKey(Key::MouseLeft, down);
    // The old flag decides about lifting and the new one about touching. A release therefore lifts
    // the finger even if the mouse was captured after the press, and a press during capture is a
    // key and no touch.
    if (std::exchange(mouseTouching_, down && !input().mouseCaptured)) input().lift(Input::mouseFinger);
    if (mouseTouching_) input().touch(Input::mouseFinger, toPixels(event.x, event.y));
}

void InputDevices::handleKey(const SDL_KeyboardEvent& event) {
    const bool down = event.state == SDL_PRESSED;
    // Pasting goes by the letter that the layout puts on the key, whereas game keys go by the
    // key's physical place. The V key is still reported as pressed afterwards.
    if (down && input().typing && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), SDL_free);
        input().type(pasted.get());
    }
    setKey(keyOf(event.keysym.scancode), down);
}

void InputDevices::openGamepad() {
    // A gamepad that is still attached stays in use, so plugging in a second one changes nothing.
    if (gamepad_ && SDL_GameControllerGetAttached(gamepad_.get())) return;
    // A gamepad that is gone sends no releases for the buttons held on it.
    if (gamepad_) input().releaseAll();
    gamepad_.reset();
    for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i)
        if (SDL_IsGameController(i)) gamepad_.reset(SDL_GameControllerOpen(i));
}

void InputDevices::readGamepad() {
    input().setLeftStick(stickOf(gamepad_.get(), SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
    input().setRightStick(stickOf(gamepad_.get(), SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
    const auto readTrigger = [&](SDL_GameControllerAxis axis, Key key, bool& wasDown) {
        // A trigger is an axis from 0 to 32767, so it counts as down from 16384 on. Only a change
        // is passed on, not the state of each frame.
        const bool down = tiltOf(gamepad_.get(), axis) > 0.5f;
        if (std::exchange(wasDown, down) != down) setKey(key, down);
    };
    readTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, Key::PadLeftTrigger, triggersDown_[0]);
    readTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Key::PadRightTrigger, triggersDown_[1]);
}

/// The phone's own, or else the gamepad's.
void InputDevices::readGyroscope() {
    // Stays zero when neither device has a gyroscope, so the input is told of no turning.
    Vec3 rate(0);
    if (gyroscope_) {
        SDL_SensorGetData(gyroscope_.get(), &rate.x, 3);
    } else if (gamepad_ && SDL_GameControllerSetSensorEnabled(gamepad_.get(), SDL_SENSOR_GYRO, SDL_TRUE) == 0) {
        SDL_GameControllerGetSensorData(gamepad_.get(), SDL_SENSOR_GYRO, &rate.x, 3);
    }
    input().setRotationRate(rate);
}

// Window units need not be pixels. In a window of 400 by 300 with a screen size of 800 by 600,
// (100, 75) is first flipped to (100, 225) and then scaled to (200, 450).
Vec2 InputDevices::toPixels(int x, int y) const {
    glm::ivec2 size;
    SDL_GetWindowSize(&window_, &size.x, &size.y);
    return Vec2(x, size.y - y) * input().screenSize / Vec2(size);
}

} // namespace toehold
