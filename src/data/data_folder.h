#pragma once

#include "data/folder_lock.h"
#include "scene/world.h"

#include <filesystem>
#include <optional>

namespace toehold {

/// Where the game keeps its files between runs. With no path, nothing is kept.
struct DataFolder final : System {
    std::filesystem::path path;
    /// Taken when the game starts. The profile is saved once more before it is let go.
    std::optional<FolderLock> lock;

    ~DataFolder() override;
};

} // namespace toehold
