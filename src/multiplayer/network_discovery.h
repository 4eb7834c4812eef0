#pragma once

#include "net/protocol.h"
#include "net/transport.h"
#include "scene/behaviour.h"

#include <atomic>
#include <thread>

namespace toehold {

class Inbox;
class NetworkManager;

/// For developers: finds match servers on the local network without the services, or lets this one be found.
class NetworkDiscovery final : public Behaviour {
public:
    static constexpr std::string_view OkBytes = "\x01";

    std::string secret = "toehold"; ///< the word that a request carries; it tells games apart, and protects nothing
    int port = 7771;
    float searchTimeout = 2; ///< seconds that one receive waits
    bool automatic = false;  ///< advertise while the server runs, and search while the client doesn't
    std::string localAddress = "0.0.0.0";
    std::string broadcastAddress = "255.255.255.255";
    bool listensToKeys = false; ///< S advertises and C searches; the developer screen turns it on while it shows

    Event<const net::Endpoint&> ServerFoundCallback; ///< on the main thread

    std::atomic<bool> IsAdvertising = false;
    std::atomic<bool> IsSearching = false;

    void describe(Fields& f) override;

    void AdvertiseServer();
    void SearchForServers();
    /// Stops the loop that was started last.
    void StopSearchingOrAdvertising();
    /// Ends both loops, and waits for them.
    void Shutdown();

private:
    void onWake() override;
    void onEnable() override;
    void onDisable() override { Shutdown(); }
    void onFrame() override;

    void onServerState(net::ConnectionState state);
    void onClientState(net::ConnectionState state);
    void advertise(std::stop_token stop);
    void search(std::stop_token stop, Handle<NetworkDiscovery> self);

    Handle<NetworkManager> _networkManager;
    std::shared_ptr<Inbox> _mainThreadSynchronizationContext;
    std::optional<std::stop_source> _cancellationTokenSource; ///< of the loop that was started last
    std::jthread advertiser_, searcher_;
};

} // namespace toehold
