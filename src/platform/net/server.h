#pragma once

#include "net/allowance.h"
#include "net/broadcast_handlers.h"
#include "net/transport.h"

namespace toehold::net {

/// A client that has been let in.
struct RemoteClient {
    Transport::Peer peer = 0;
    std::string pass;          ///< what it showed to get in
    bool sceneLoaded = false;  ///< it has the server's scene open, and so observes the objects in it
    Allowance messages{5, 40}; ///< reliable messages, each of which may go on to every client
    Allowance states{60, 900};
};

/// Lets clients in, keeps them to the protocol and carries their broadcasts.
class Server {
public:
    static constexpr std::size_t peerSlots = 32; ///< more than a match holds, so that the others can be told why not
    /// An honest client says hello as soon as it is connected; a peer that hasn't by then is dropped.
    static constexpr std::chrono::seconds helloTime{2};

    /// Returns the reason for turning away the client that shows this pass, if there is one.
    std::function<std::optional<std::string>(const std::string& pass)> gatekeeper;

    Event<ConnectionState> stateChanged;
    Event<Connection, ConnectionState> clientStateChanged; ///< Started once it is let in, then Stopped
    Event<Connection, Message, Reader&> objectMessage;     ///< may throw BadMessage
    BroadcastHandlers<Connection> handlers;

    /// Throws TransportError when the port can't be had.
    void start(const Endpoint& at, float patience);
    void stop();
    /// No one address holds more connections than this, whether they have been let in or not.
    void limitEachAddress(std::size_t peers);
    /// Begins only the connections whose proof this expects, from now on and whenever it starts again.
    void screenConnections(Transport::Screen screen);
    bool isStarted() const { return transport_.has_value(); }
    std::uint16_t port() const { return transport_->port(); }

    std::map<Connection, RemoteClient>& clients() { return clients_; }

    template <Broadcast T> void broadcast(const T& record) { sendToAll(broadcastMessage(record)); }
    void send(Connection to, ByteView message, Transport::Delivery delivery = Transport::Delivery::Reliable);
    /// Tells the client why, and lets it go.
    void kick(Connection client, const std::string& reason);

    void poll();
    /// Handles one message of a client; poll() does this for each.
    void receive(Connection sender, ByteView message);
    void flush();

private:
    /// A peer that has yet to say hello, or to take its leave.
    struct Stranger {
        Allowance::Clock::time_point deadline;
        bool turnedAway = false;
    };

    void handle(const Transport::Event& event);
    void greet(Transport::Peer peer, ByteView hello);
    std::optional<std::string> objectionTo(ByteView hello, std::string& pass) const;
    void turnAway(Transport::Peer peer, const std::string& reason);
    /// A peer that was refused, or never greeted us, counts against its address.
    void countFailure(Transport::Peer peer);
    bool mustWait(Transport::Address address);
    void forget(Connection client);
    void sendToAll(ByteView message);
    void announceClients();
    Connection connectionOf(Transport::Peer peer) const;

    std::optional<Transport> transport_;
    std::size_t mostPerAddress_ = peerSlots / 2;
    Transport::Screen screen_;
    std::map<Transport::Peer, Stranger> strangers_;
    /// An address may fail five times in quick succession, and after that once every two seconds.
    std::map<Transport::Address, Allowance> failures_;
    std::map<Connection, RemoteClient> clients_;
    std::uint16_t nextClientId_ = 0;
};

} // namespace toehold::net
