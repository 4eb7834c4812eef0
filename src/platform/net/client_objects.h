#pragma once

#include "net/allowance.h"
#include "net/client.h"
#include "net/network_object.h"
#include "net/pacer.h"

namespace toehold::net {

/// A client's copies of the networked objects, and its part in the server's scene loads. In a process that is the
/// server too, both sides share one scene and one copy of each object.
class ClientObjects : public Tracked {
public:
    /// The scene that the server asked for is open.
    Event<> sceneLoaded;

    ClientObjects(NetworkManager& manager, Client& client);

    Handle<NetworkObject> find(ObjectId id) const;
    /// Tells the server, if the open scene is the one that it asked for.
    void reportScene();
    void sendStates();

private:
    void onClientState(ConnectionState state);
    void onMessage(Message kind, Reader& message);
    void loadScene(const std::string& name);
    void spawn(Reader& message);
    void despawn(ObjectId id);

    NetworkManager& manager_;
    Client& client_;
    std::map<ObjectId, Handle<NetworkObject>> objects_;
    std::string wantedScene_;
    Pacer captures_{stateInterval};
    Allowance sends_{30, 10}; ///< a world that runs faster than real time must not look like a flood
};

} // namespace toehold::net
