/*
 * Translates SDL's names for keyboard places and gamepad buttons into the game's own keys. The
 * functions keep no state, and several places may share one key, so the way back is not unique.
 */
#include "device/key_map.h"

namespace toehold {

Key keyOf(SDL_Scancode place) {
    // Letters are mapped by their distance from A, so D is three past `Key::A`. This needs A to Z
    // to stand in alphabetical order without gaps in `Key`, as they do in SDL.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + place - SDL_SCANCODE_A);
    switch (place) {
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    // Android's back button arrives as this scancode, so it acts as Escape.
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return Key::Control;
    // The right Alt key has no case and ends up as `Key::None`.
    case SDL_SCANCODE_LALT: return Key::Alt;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    default: return Key::None;
    }
}

Key keyOf(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_BACK: return Key::PadBack;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftBumper;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightBumper;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::PadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Key::PadRightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    // Buttons without a case, such as the guide button, end here, and `None` tells the caller to
    // ignore them.
    default: return Key::None;
    }
}

} // namespace toehold
