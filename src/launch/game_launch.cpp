#include "launch/game_launch.h"

#include "data/data_folder.h"
#include "online/online.h"
#include "scene/scenes.h"
#include "store/store.h"

#include <cstdlib>

namespace toehold {

std::filesystem::path GameLaunch::defaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "toehold";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/toehold";
}

void GameLaunch::start() const {
    world().system<DataFolder>().path = dataFolder;
    if (!dataFolder.empty()) store().open(dataFolder / "profile.db");
    if (needsServices || !servicesAddress.empty())
        world().addSystem<Online>(Online::Setup{dataFolder, servicesAddress, ownServicesOptions});
    world().spawn(Template::named("surviving_services"));
    scenes().open(scene);
}

} // namespace toehold
