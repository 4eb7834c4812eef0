#pragma once

#include "core/handle.h"
#include "core/math.h"

#include <SDL2/SDL.h>

#include <memory>

namespace toehold {

/// Feeds the keyboard, the mouse, fingers, a gamepad and the gyroscope into the world's input, and carries out what
/// the game asks of them.
class InputDevices final : public Tracked {
public:
    explicit InputDevices(SDL_Window& window);

    void handle(const SDL_Event& event);
    /// Once a frame, after its events.
    void update();

private:
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void openGamepad();
    void readGamepad();
    void readGyroscope();
    /// From window coordinates to pixels from the bottom left.
    Vec2 toPixels(int x, int y) const;

    SDL_Window& window_;
    std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)> gamepad_{nullptr, SDL_GameControllerClose};
    std::unique_ptr<SDL_Sensor, decltype(&SDL_SensorClose)> gyroscope_{nullptr, SDL_SensorClose};
    bool mouseTouching_ = false;
    bool triggersDown_[2] = {};
};

} // namespace toehold
