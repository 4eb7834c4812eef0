/*
 * Fills the race on the server once the clients have loaded the scene. A coroutine polls every
 * second until all are ready, spawns the NPCs, waits out what is left of the start delay, and then
 * gives each connection a player of its own. OnSpawnComplete comes last, when the players are
 * there.
 */
#include "multiplayer/player_spawner.h"

#include "multiplayer/safe_scene_loader.h"
#include "net/network_manager.h"

namespace toehold {

TOEHOLD_COMPONENT(PlayerSpawner);

namespace {
net::Pose poseOf(const Object& point) { return {point.position(), point.rotation()}; }
const char* word(bool value) { return value ? "True" : "False"; }
} // namespace

void PlayerSpawner::_npcdata::describe(Fields& f) { f.required("npc", npc)("spawnpoints", spawnpoints); }

void PlayerSpawner::describe(Fields& f) {
    f("_playerTemplate", _playerTemplate)("Spawns", Spawns)("Delay_PlayerSpawn", Delay_PlayerSpawn);
    f("NpcData", NpcData)("NpcParent", NpcParent);
}

void PlayerSpawner::onStart() {
    _networkManager = NetworkManager::instance;
    if (!_networkManager)
        log::warn("the player spawner on {} cannot work without a network manager on the object or its parents",
                  object().name);
    else if (_networkManager->isServer()) run(SpawnNetworkObjects());
}

Routine PlayerSpawner::SpawnNetworkObjects() {
    std::optional<std::size_t> firstCount;
    do {
        co_await seconds(1);
        Delay_PlayerSpawn -= 1;
        // Holds the count from the first pass and serves the log alone; the wait itself goes by
        // the current client list.
        firstCount = firstCount.value_or(_networkManager->server.clients().size());
        log::info("ALL CLIENTS count {}", *firstCount);
    } while (!allClientsLoaded());

    for (const _npcdata& kind : NpcData)
        for (const Object* point : kind.spawnpoints) _networkManager->serverObjects.spawn(kind.npc, poseOf(*point));

    // The polling has already used up part of the delay: with 5 seconds and three passes, 2
    // remain. After seven passes the value is -2 and there is no further wait.
    if (Delay_PlayerSpawn > 0) co_await seconds(Delay_PlayerSpawn);
    for (const auto& [connection, client] : _networkManager->server.clients())
        OnClientLoadedStartScenes(connection, true);
    OnSpawnComplete();
}

bool PlayerSpawner::allClientsLoaded() const {
    // With no clients connected the result stays true, which ends the wait.
    bool all = true;
    for (const auto& [connection, client] : _networkManager->server.clients()) {
        // The loader's panel stays up until it has heard from everyone, and no race may start behind it.
        const bool loaded = client.sceneLoaded && SafeSceneLoader::instance->hasLoaded(connection);
        log::info("client -> {}  sceneloaded ->{}", connection.clientId, word(loaded));
        // The loop goes on after a client that isn't ready, so that the log shows the state of
        // each one.
        all = all && loaded;
    }
    return all;
}

void PlayerSpawner::OnClientLoadedStartScenes(net::Connection conn, bool asServer) {
    if (!asServer) return;
    log::info("{} ----------------------", word(_networkManager->server.clients().at(conn).sceneLoaded));
    if (_playerTemplate.empty())
        return log::warn("the player template is empty and cannot be spawned for connection {}", conn.clientId);
    OnSpawned(*_networkManager->serverObjects.spawn(_playerTemplate, SetSpawn(), conn));
}

std::optional<net::Pose> PlayerSpawner::SetSpawn() {
    const std::vector<Object*>& points = Spawns->children();
    // Without children under Spawns the template decides the pose. The early return also keeps the
    // remainders below from dividing by zero.
    if (points.empty()) return SetSpawnUsingTemplate();
    // Points are handed out in turn: with four of them, six players get 0, 1, 2, 3, 0 and 1.
    // Taking the remainder here as well keeps the index in range if points have been removed since
    // the last call.
    const Object& point = *points[_nextSpawn % points.size()];
    _nextSpawn = (_nextSpawn + 1) % points.size();
    return poseOf(point);
}

} // namespace toehold
