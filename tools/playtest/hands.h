#pragma once

#include "input/keys.h"
#include "playtest/playtest.h"

namespace toehold::playtest {

/// The player's fingers and keyboard: the only way in which a scenario acts. Elements are named by their path.
class Hands {
public:
    explicit Hands(Playtest& test) : test_(test) {}

    // These take the frames that they need.

    /// Waits until a touch would reach the element, and taps it.
    void tap(std::string_view element);
    void tap(Object& element);
    void tapAt(const Vec2& point);
    /// From one point of the screen to another, at an even pace: through a stalled frame the finger jumps ahead.
    void drag(const Vec2& from, const Vec2& to, float seconds = 0.3f);
    void strike(Key key);
    void type(std::string_view text);

    // These take no time, so several can act in one frame.

    /// Puts a finger on a button, and leaves it there.
    void hold(std::string_view button);
    void release(std::string_view button);
    /// Holds the on-screen stick: x right and y forward, at most 1 long.
    void tiltStick(const Vec2& tilt);
    /// Drags the look field by so many pixels. The finger lifts and starts again when it runs out of room.
    void dragLook(const Vec2& pixels);
    /// Moves the mouse by so many pixels, with y up, before the next frame.
    void moveMouse(const Vec2& pixels);
    /// Holds the gamepad's right stick: x right and y up, at most 1 long.
    void tiltRightStick(const Vec2& tilt);
    void liftAll();

private:
    Playtest& test_;
    std::map<std::string, int, std::less<>> buttonFingers_;
    std::optional<Vec2> lookPoint_;
    bool onStick_ = false;
};

} // namespace toehold::playtest
