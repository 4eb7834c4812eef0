#pragma once

#include "animation/animator_controller.h"

namespace toehold {

/// Reads animators/<name>.json and the files that it includes.
AnimatorController readController(const std::string& name);

} // namespace toehold
