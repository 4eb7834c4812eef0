/*
 * Lists the keys, gives their names in the same order and tells gamepad buttons from the rest. The
 * order carries meaning: a key's number is also its place among the names and in the bit sets of
 * `Input`, and the gamepad buttons must stay together at the end.
 */
#pragma once

#include <array>

namespace toehold {

/// Keyboard keys (by their place on a US keyboard), mouse buttons and gamepad buttons.
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Space, Enter, Escape, Tab, Backspace, Delete, Home, End, Shift, Control, Alt, Up, Down, Left, Right,
    MouseLeft, MouseRight,
    PadA, PadB, PadX, PadY, PadStart, PadBack, PadLeftBumper, PadRightBumper, PadLeftTrigger, PadRightTrigger,
    PadLeftStick, PadRightStick, PadUp, PadDown, PadLeft, PadRight,
};

constexpr auto enumNames(Key) {
    return std::array{
        "None",
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
        "W", "X", "Y", "Z",
        "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Home", "End", "Shift", "Control", "Alt", "Up",
        "Down", "Left", "Right",
        "MouseLeft", "MouseRight",
        "PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack", "PadLeftBumper", "PadRightBumper", "PadLeftTrigger",
        "PadRightTrigger", "PadLeftStick", "PadRightStick", "PadUp", "PadDown", "PadLeft", "PadRight",
    };
}
// clang-format on

inline constexpr std::size_t keyCount = enumNames(Key::None).size();
// Stops the build if a key is added without a name, or a name without a key. Two names in the
// wrong order would still pass.
static_assert(static_cast<std::size_t>(Key::PadRight) + 1 == keyCount);

constexpr bool isPadButton(Key key) { return key >= Key::PadA; }

} // namespace toehold
