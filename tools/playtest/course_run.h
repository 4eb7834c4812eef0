#pragma once

#include "playtest/autopilot.h"

// The passages that the scenarios of a single-player course share.
namespace toehold::playtest {

/// Passes the how-to-play panel if there is one, and waits until the character can be played.
void beginRun(Autopilot& pilot);

/// Runs and jumps away from the route until the character has fallen into the sea and stands again.
void fallInWater(Autopilot& pilot);

/// Presses the end button, and watches the ending until the full win screen has faded in.
void finishRun(Autopilot& pilot);

} // namespace toehold::playtest
