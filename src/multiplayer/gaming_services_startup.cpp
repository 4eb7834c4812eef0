/*
 * Gives matchmaking its environment and then signs the player in; onWake replaces the default name
 * with the configured one before start passes it on, and a failed sign-in is logged.
 */
#include "multiplayer/gaming_services_startup.h"

#include "data/data.h"
#include "online/online.h"

namespace toehold {

TOEHOLD_COMPONENT(GamingServicesStartup);

void GamingServicesStartup::onWake() {
    const ENVIROMENT configured = DATA::Instance()->environment;
    environment = enumNames(configured)[size_t(configured)];
}

Routine GamingServicesStartup::start() {
    online().matchmaker().environment = environment;
    const auto player = co_await online().account().signIn();
    if (!player) log::error("the sign-in for matchmaking failed: {}", player.error);
}

} // namespace toehold
