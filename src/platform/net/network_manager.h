#pragma once

#include "net/client_objects.h"
#include "net/server_objects.h"

namespace toehold {

/// The process's networking: a server, a client, or both. Its object outlives scene loads, with whatever lies beneath
/// it, and destroying that object ends it all.
class NetworkManager final : public Component {
public:
    static inline Handle<NetworkManager> instance;

    std::string address = "127.0.0.1"; ///< where the server listens, and where a client goes unless told otherwise
    int port = 7770;
    float patience = 10; ///< seconds that a peer may stay silent before it counts as gone

    // These names become paths, so a client takes no others from a server.
    std::vector<std::string> loadableScenes;
    std::vector<std::string> spawnableTemplates;

    net::Server server;
    net::Client client;
    net::ServerObjects serverObjects{*this, server};
    net::ClientObjects clientObjects{*this, client};

    void describe(Fields& f) override;

    /// Where a client goes. Throws TransportError when the port is none.
    net::Endpoint endpoint() const { return {address, net::portToReach(port)}; }
    /// Throws TransportError when the port can't be had; 0 takes any free one.
    void startServer() { server.start({address, net::portToListenOn(port)}, patience); }
    void startClient(const net::Endpoint& to, std::string pass = {}) { client.start(to, std::move(pass), patience); }

    bool isServer() const { return server.isStarted(); }
    bool isServerOnly() const { return isServer() && client.state() == net::ConnectionState::Stopped; }

private:
    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

} // namespace toehold
