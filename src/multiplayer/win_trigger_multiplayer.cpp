#include "multiplayer/win_trigger_multiplayer.h"

#include "multiplayer/network_player.h"
#include "physics/collider.h"

namespace toehold {

TOEHOLD_COMPONENT(WinTriggerMultiplayer);

void WinTriggerMultiplayer::onTriggerEnter(Collider& other) {
    if (const auto player = other.get<NetworkPlayer>()) player->OnPlayerWin();
}

} // namespace toehold
