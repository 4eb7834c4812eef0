/*
 * Prepares the world in a fixed order: the data folder and its lock, the store, the online
 * services, the surviving objects, and last the scene, which can then count on all of them. If the
 * lock is held elsewhere, only the notice scene opens.
 */
#include "launch/game_launch.h"

#include "core/log.h"
#include "data/data_folder.h"
#include "online/online.h"
#include "scene/scenes.h"
#include "store/store.h"

#include <cstdlib>

namespace toehold {
namespace {

constexpr const char* inUseScene = "FolderInUse";

} // namespace

std::filesystem::path GameLaunch::defaultDataFolder() {
    // An empty variable counts as unset. With HOME unset too, the folder lies under the current
    // directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "toehold";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/toehold";
}

void GameLaunch::start() const {
    DataFolder& folder = world().system<DataFolder>();
    folder.path = dataFolder;
    if (!dataFolder.empty() && !folder.lock.emplace(dataFolder).isHeld()) {
        // Its saves would undo those of the copy that plays already, and the other way round.
        log::warn("another copy of the game plays from {}, so this one only says so", dataFolder.string());
        folder.path.clear();
        scenes().open(inUseScene);
        return;
    }
    if (!dataFolder.empty()) store().open(dataFolder / "profile.db");
    // An address alone is enough to add Online; with neither, the game runs without it.
    if (needsServices || !servicesAddress.empty())
        world().addSystem<Online>(Online::Setup{dataFolder, servicesAddress, ownServicesOptions});
    world().spawn(Template::named("surviving_services"));
    scenes().open(scene);
}

} // namespace toehold
