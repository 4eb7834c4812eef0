#pragma once

#include "scene/world.h"

#include <filesystem>

namespace toehold {

/// Where the game keeps its files between runs. With no path, nothing is kept.
struct DataFolder final : System {
    std::filesystem::path path;
};

} // namespace toehold
