/*
 * Turns content names into files and keeps loaded assets for sharing. Paths are tried in the
 * overlays, newest first, before the baked folder. Results are cached by type and name, and the
 * cache is emptied whenever an overlay comes or goes, because a name may then mean another file.
 */
#include "core/assets.h"

#include <map>
#include <mutex>
#include <vector>

namespace toehold {
namespace fs = std::filesystem;
namespace {

std::vector<fs::path> overlays;
// Recursive, because it stays held while an asset loads, and that asset may load others through
// the same cache.
std::recursive_mutex cacheMutex;
std::map<std::pair<std::type_index, std::string>, Asset<void>> cache;

/// Assets in use live on with their users.
void forgetAssets() {
    const std::lock_guard lock(cacheMutex);
    cache.clear();
}

} // namespace

const fs::path& programFolder() {
    static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
    return folder;
}

fs::path assetPath(const fs::path& relative) {
    std::error_code unreadable;
    for (auto folder = overlays.rbegin(); folder != overlays.rend(); ++folder)
        if (fs::exists(*folder / relative, unreadable)) return *folder / relative;
    return programFolder().parent_path() / "assets" / relative;
}

AssetOverlay::AssetOverlay(fs::path folder) : folder_(std::move(folder)) {
    overlays.push_back(folder_);
    forgetAssets();
}

AssetOverlay::~AssetOverlay() {
    std::erase(overlays, folder_);
    forgetAssets();
}

Asset<void> detail::cachedAsset(std::type_index type, const std::string& name,
                                const std::function<Asset<void>()>& load) {
    const std::lock_guard lock(cacheMutex);
    if (const auto found = cache.find({type, name}); found != cache.end()) return found->second;
    // A load that throws leaves no entry, so the next request tries again.
    Asset<void> asset = load();
    return cache[{type, name}] = std::move(asset);
}

} // namespace toehold
