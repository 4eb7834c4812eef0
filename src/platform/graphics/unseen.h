#pragma once

#include "scene/system.h"

namespace toehold {

/// Marks a world that nobody will ever draw. Its renderers leave their models on the disk.
class Unseen final : public System {};

} // namespace toehold
