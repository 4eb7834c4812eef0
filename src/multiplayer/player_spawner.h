#pragma once

#include "net/pose_encoding.h"
#include "scene/behaviour.h"

namespace toehold {

class NetworkManager;
class NetworkObject;

/// On the server: once every client has the map, fills it with its animals and then with a player for each client.
class PlayerSpawner final : public Behaviour {
public:
    struct _npcdata {
        std::string npc; ///< the name of a networked template
        std::vector<Handle<Object>> spawnpoints;
        void describe(Fields& f);
    };

    Event<NetworkObject&> OnSpawned; ///< for each player
    Event<> OnSpawnComplete;

    std::string _playerTemplate; ///< the name of a networked template
    Handle<Object> Spawns;       ///< its children are the spawn points, used in turn
    Handle<NetworkManager> _networkManager;
    std::size_t _nextSpawn = 0;
    float Delay_PlayerSpawn = 4; ///< seconds at least before the players appear
    std::vector<_npcdata> NpcData;
    Handle<Object> NpcParent;

    void describe(Fields& f) override;

    void OnClientLoadedStartScenes(net::Connection conn, bool asServer);
    /// The next spawn point, or `SetSpawnUsingTemplate` when there are none.
    std::optional<net::Pose> SetSpawn();
    /// No pose at all, which leaves a player where its template puts it.
    static std::optional<net::Pose> SetSpawnUsingTemplate() { return std::nullopt; }
    /// The scene loader's word that everyone is in. The spawner watches for that itself.
    void LoadCharacters() {}

private:
    void onStart() override;

    Routine SpawnNetworkObjects();
    bool allClientsLoaded() const;
};

} // namespace toehold
