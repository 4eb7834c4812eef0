#pragma once

#include "scene/routine.h"

#include <string>

namespace toehold {

class Label;
class Slider;

/// Loads a scene in the background, showing how far it has come on a bar and as a percentage.
Routine loadWithProgress(std::string scene, Handle<Slider> bar, Handle<Label> percentage);

} // namespace toehold
