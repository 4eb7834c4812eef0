/*
 * Finds match servers by UDP broadcast, with two loops that each run on a thread of their own. The
 * advertising loop answers requests that carry the secret with OkBytes; the searching loop
 * broadcasts the secret and takes such an answer as a server found. A find is posted to the
 * world's inbox, so that ServerFoundCallback is raised on the main thread. The atomic flags admit
 * one loop of each kind at a time, while the single stop source belongs to whichever loop was
 * started last. Shutdown ends both loops whatever that source refers to.
 */
#include "multiplayer/network_discovery.h"

#include "input/input.h"
#include "net/datagram_socket.h"
#include "net/network_manager.h"
#include "scene/inbox.h"

#include <system_error>

namespace toehold {

TOEHOLD_COMPONENT(NetworkDiscovery);

namespace {

using Seconds = std::chrono::duration<float>;

// A server answers at once, so without a rest a search would flood the network.
constexpr std::chrono::milliseconds restBetweenRequests{100};

void say(log::Level level, const std::string& line) { log::write(level, "[NetworkDiscovery] " + line); }
void inform(const std::string& line) { say(log::Level::Info, line); }
void warn(const std::string& line) { say(log::Level::Warning, line); }

std::string textOf(const net::Endpoint& endpoint) { return fmt::format("{}:{}", endpoint.host, endpoint.port); }

/// Nothing that a loop meets may end the game, as it would from the loop's own thread.
std::string whatEnded(const std::exception_ptr& failure) {
    // Rethrowing is the way to get back at the type behind an exception_ptr; the last handler
    // covers thrown values that don't derive from std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unknown failure";
    }
}

} // namespace

void NetworkDiscovery::describe(Fields& f) {
    f("secret", secret)("port", port)("searchTimeout", searchTimeout)("automatic", automatic);
    f("localAddress", localAddress)("broadcastAddress", broadcastAddress);
}

void NetworkDiscovery::onWake() {
    _networkManager = get<NetworkManager>();
    // Fetched here on the main thread and kept, so that the search thread can post to it without
    // going through the world.
    _mainThreadSynchronizationContext = world().inbox();
    if (_networkManager) return inform("Using NetworkManager on " + object().name + ".");
    say(log::Level::Error, "No NetworkManager found on " + object().name + ". The component will be disabled.");
    setEnabled(false);
}

void NetworkDiscovery::onEnable() {
    if (!automatic || !_networkManager) return;
    _networkManager->server.stateChanged.subscribe(this, &NetworkDiscovery::onServerState);
    _networkManager->client.stateChanged.subscribe(this, &NetworkDiscovery::onClientState);
}

void NetworkDiscovery::Shutdown() {
    // The subscriptions go first, so that no state change can start a new loop while the old ones
    // are being joined.
    if (_networkManager) {
        _networkManager->server.stateChanged.unsubscribe(this);
        _networkManager->client.stateChanged.unsubscribe(this);
    }
    _cancellationTokenSource.reset();
    // Assigning an empty jthread requests a stop of the running one and joins it. The loops use
    // this object's members, so they must have ended before it goes away.
    advertiser_ = {};
    searcher_ = {};
}

void NetworkDiscovery::onFrame() {
    if (!listensToKeys) return;
    if (input().wentDown(Key::S)) AdvertiseServer();
    if (input().wentDown(Key::C)) SearchForServers();
}

void NetworkDiscovery::onServerState(net::ConnectionState state) {
    if (state == net::ConnectionState::Stopped) StopSearchingOrAdvertising();
    if (state == net::ConnectionState::Started) AdvertiseServer();
}

void NetworkDiscovery::onClientState(net::ConnectionState state) {
    // On a host, the local client's start would otherwise stop the advertising that the server's
    // start began.
    if (_networkManager->isServer()) return;
    if (state == net::ConnectionState::Started) StopSearchingOrAdvertising();
    if (state == net::ConnectionState::Stopped) SearchForServers();
}

void NetworkDiscovery::AdvertiseServer() {
    // The flag is raised here and lowered by the loop as it ends, so a call made before the old
    // loop has wound down gets the warning. Once it is down, the assignment below has at most a
    // finishing thread to join.
    if (IsAdvertising.exchange(true)) return warn("Server is already being advertised.");
    advertiser_ = std::jthread([this](std::stop_token stop) { advertise(stop); });
    _cancellationTokenSource = advertiser_.get_stop_source();
}

void NetworkDiscovery::SearchForServers() {
    if (IsSearching.exchange(true)) return warn("Already searching for servers.");
    // The handle is made here on the main thread; the loop merely copies it into the calls that it
    // posts.
    searcher_ = std::jthread([this, self = Handle(this)](std::stop_token stop) { search(stop, self); });
    _cancellationTokenSource = searcher_.get_stop_source();
}

void NetworkDiscovery::StopSearchingOrAdvertising() {
    if (!_cancellationTokenSource) return warn("Not searching or advertising.");
    // Taking the source out makes a second call warn instead of requesting the same stop again.
    // The request doesn't wait: the flag falls later, when the loop ends.
    std::exchange(_cancellationTokenSource, std::nullopt)->request_stop();
}

void NetworkDiscovery::advertise(std::stop_token stop) {
    inform("Started advertising server.");
    std::optional<net::DatagramSocket> socket;
    try {
        const net::Endpoint at{localAddress, net::portToReach(port)};
        while (!stop.stop_requested()) {
            if (!socket) socket.emplace(at);
            inform("Waiting for request...");
            const auto request = socket->receive(Seconds(searchTimeout), stop);
            if (!request) {
                inform("Timed out. Retrying...");
                // After a timeout the next pass binds a fresh socket to the same address; after a
                // request the socket is kept.
                socket.reset();
            } else if (request->content == secret) {
                inform("Received request from " + textOf(request->sender) + ".");
                socket->send(request->sender, OkBytes);
            } else {
                warn("Received invalid request from " + textOf(request->sender) + ".");
            }
        }
        inform("Stopped advertising server.");
    } catch (...) {
        say(log::Level::Error, whatEnded(std::current_exception()));
    }
    log::info("Closing UDP client...");
    // The port must be free before the flag falls, since a new advertiser may bind it as soon as
    // the flag allows. Failures come through here too, so advertising can be started again after
    // one.
    socket.reset();
    IsAdvertising = false;
}

void NetworkDiscovery::search(std::stop_token stop, Handle<NetworkDiscovery> self) {
    inform("Started searching for servers.");
    try {
        const net::Endpoint target{broadcastAddress, net::portToReach(port)};
        for (std::optional<net::DatagramSocket> socket; !stop.stop_requested();) {
            // Port 0 lets the system pick a free port, so a search doesn't compete for the port
            // that an advertiser on the same machine has bound.
            if (!socket) socket.emplace(net::Endpoint{localAddress, 0});
            inform("Sending request...");
            socket->send(target, secret);
            inform("Waiting for response...");
            const auto reply = socket->receive(Seconds(searchTimeout), stop);
            if (!reply) {
                inform("Timed out. Retrying...");
                socket.reset();
                continue;
            }
            if (reply->content == OkBytes) {
                inform("Received response from " + textOf(reply->sender) + ".");
                // The call runs later on the main thread, when the reply is gone and the component
                // may be too. It therefore owns a copy of the sender, and tests the handle at that
                // moment.
                _mainThreadSynchronizationContext->post([self, server = reply->sender] {
                    if (self) self->ServerFoundCallback(server);
                });
            } else {
                warn("Received invalid response from " + textOf(reply->sender) + ".");
            }
            // Replies of either kind lead here, which keeps requests to ten a second at most. A
            // timeout skips the rest, having waited already. The same server is reported again on
            // later rounds, so subscribers must expect duplicates.
            std::this_thread::sleep_for(restBetweenRequests);
        }
        inform("Stopped searching for servers.");
    } catch (const std::system_error& error) {
        say(log::Level::Error, error.code() == std::errc::address_in_use
                                   ? fmt::format("Unable to search for servers. Port {} is already in use.", port)
                                   : error.what());
    } catch (...) {
        say(log::Level::Error, whatEnded(std::current_exception()));
    }
    IsSearching = false;
}

} // namespace toehold
