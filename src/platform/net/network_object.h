#pragma once

#include "net/playback_clock.h"
#include "net/wire.h"
#include "scene/behaviour.h"

#include <map>

namespace toehold {

class NetworkBehaviour;
class NetworkManager;

namespace net {
class ClientObjects;
class ServerObjects;
} // namespace net

/// Makes an object the same object on the server and on its clients. One that is part of a scene is recognised by its
/// name, which no other networked object there may share; any other is spawned by the server from a template.
class NetworkObject final : public Behaviour {
public:
    bool global = false; ///< it outlives scene loads, and clients observe it even while they load

    void describe(Fields& f) override { f("global", global); }

    /// `None` until it is spawned.
    net::ObjectId id() const { return id_; }
    /// Empty when it is the server's.
    net::Connection owner() const { return owner_; }
    /// Null until it is spawned.
    Handle<NetworkManager> manager() const { return manager_; }

    /// Whether this process's client owns it.
    bool isOwner() const { return ownedHere_; }
    /// Whether this process moves it and the others follow: its owner does, or else the server.
    bool hasAuthority() const { return owner_ ? ownedHere_ : onServer_; }
    /// The moment, on the clock of whoever has authority, that the other copies show.
    double playbackTime() const { return playback_.now(); }

private:
    friend class NetworkBehaviour;
    friend class net::ClientObjects;
    friend class net::ServerObjects;

    void onWake() override;
    void onFrame() override;
    void onDestroy() override;

    void bind(NetworkManager& manager, net::ObjectId id, net::Connection owner);
    void notify(void (NetworkBehaviour::*callback)());
    /// Ends with the call's behaviour number, its index and its arguments. `sender` is empty when it is the server.
    void receiveCall(net::Reader& message, net::Connection sender);
    /// Empty when nothing on it has a state.
    net::Bytes captureState() const;
    /// Returns false for a state that is older than one it has had.
    bool receiveState(net::ByteView state);

    net::ObjectId id_ = net::ObjectId::None;
    net::Connection owner_;
    Handle<NetworkManager> manager_;
    bool onServer_ = false;
    bool onClient_ = false;
    bool ownedHere_ = false;
    std::string templateName_; ///< empty for part of a scene
    std::vector<Handle<NetworkBehaviour>> behaviours_;
    net::PlaybackClock playback_;
};

} // namespace toehold
