/*
 * Fits the player's rules to a race: the copy that this client owns takes the controls and the
 * networked animator, and the water level follows the scene's water surface.
 */
#include "character/controller/cs_player_controller.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/network_player.h"
#include "net/network_animator.h"

// The player's rules in a race.
namespace toehold {

void CustomAbilityes::OnStartClient(NetworkPlayer& script) {
    networkplayer = &script;
    if (!script.isOwner()) return;
    manager = GameManager::ins;
    manager->player = this;
    netanim = get<NetworkAnimator>();
    cscontroller->SetupControls();
}

void CustomAbilityes::joinMatch() {
    constexpr float wadingDepth = 1.2f; // metres
    // Replaces the configured level: a surface at 10 metres means that the player has fallen in
    // below 8.8.
    WaterLevel = MultiplayerHandler::instance->waterSurface->position().y - wadingDepth;
}

} // namespace toehold
