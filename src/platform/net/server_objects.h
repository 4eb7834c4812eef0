#pragma once

#include "net/network_object.h"
#include "net/pacer.h"
#include "net/pose_encoding.h"
#include "net/server.h"

namespace toehold::net {

/// The server's networked objects: it spawns them, shows them to the clients, passes their states on, and takes
/// everyone from scene to scene.
class ServerObjects : public Tracked {
public:
    ServerObjects(NetworkManager& manager, Server& server);

    /// Makes a copy of "templates/<name>.json", which carries a `NetworkObject`, here and on every client. The copy
    /// goes when its owner does. Without a pose it takes the template's own.
    Handle<NetworkObject> spawn(const std::string& templateName, const std::optional<Pose>& pose,
                                Connection owner = {});
    /// Replaces the scene here and on every client.
    void loadScene(const std::string& name);
    /// Spawns the networked objects that the open scene came with.
    void adoptScene();

    Handle<NetworkObject> find(ObjectId id) const;
    void despawn(NetworkObject& object);
    void sendToObservers(const NetworkObject& object, ByteView message);
    /// `call` is the behaviour's number and the call's index.
    void keepForLateObservers(const NetworkObject& object, std::pair<int, int> call, Bytes message);
    void sendStates();

private:
    struct Entry {
        Handle<NetworkObject> object;
        std::map<std::pair<int, int>, Bytes> lastCalls;
        Bytes unsentState;
    };

    void adopt(NetworkObject& object, Connection owner);
    void introduce(const Entry& entry, Connection to);
    void onServerState(ConnectionState state);
    void onClientState(Connection client, ConnectionState state);
    void onMessage(Connection sender, Message kind, Reader& message);
    void onSceneLoaded(Connection sender, const std::string& scene);
    void onStates(Connection sender, Reader& message);
    std::vector<Handle<NetworkObject>> all() const;

    NetworkManager& manager_;
    Server& server_;
    std::map<ObjectId, Entry> entries_;
    std::uint16_t lastId_ = 0;
    std::string scene_; ///< empty while everyone is still in the scene they started in
    Pacer captures_{stateInterval};
    Pacer relays_{stateInterval * 2 / 3}; ///< a little faster than states come, so that none is overwritten
};

} // namespace toehold::net
