#pragma once

#include <filesystem>
#include <string>

namespace toehold::bake::clips {

/// Bakes `name`.json of the folder of clip sources.
void bakeClipSet(const std::filesystem::path& folder, const std::string& name, const std::filesystem::path& output);

} // namespace toehold::bake::clips
