#pragma once

#include "input/keys.h"

#include <SDL2/SDL.h>

namespace toehold {

/// Each is `Key::None` for what the game has no name for.
Key keyOf(SDL_Scancode place);
Key keyOf(SDL_GameControllerButton button);

} // namespace toehold
