/*
 * Tells a player who enters the trigger that it has won, and measures a position against the
 * finish zones of the whole map.
 */
#include "multiplayer/win_trigger_multiplayer.h"

#include "multiplayer/network_player.h"
#include "physics/collider.h"

namespace toehold {

TOEHOLD_COMPONENT(WinTriggerMultiplayer);

bool WinTriggerMultiplayer::isWithinReach(Vec3 position) {
    for (const WinTriggerMultiplayer* line : world().findAll<WinTriggerMultiplayer>()) {
        for (const Collider* zone : line->object().getAll<Collider>()) {
            const Bounds bounds = zone->bounds();
            // The nearest point of the box, or the position itself when inside. From a face at x =
            // 10, a racer straight out at x = 14 is within reach, one at 16 is not.
            const Vec3 nearest = glm::clamp(position, bounds.min, bounds.max);
            if (!bounds.empty() && distance(nearest, position) <= reach) return true;
        }
    }
    return false;
}

void WinTriggerMultiplayer::onTriggerEnter(Collider& other) {
    if (const auto player = other.get<NetworkPlayer>()) player->OnPlayerWin();
}

} // namespace toehold
