#pragma once

#include "net/broadcast_handlers.h"
#include "net/transport.h"

#include <future>

namespace toehold::net {

/// The connection to a server. It counts as started once the server has let it in.
class Client {
public:
    Event<ConnectionState> stateChanged;
    Event<Message, Reader&> objectMessage; ///< may throw BadMessage
    BroadcastHandlers<> handlers;

    /// Does nothing unless it is stopped.
    void start(const Endpoint& server, std::string pass, float patience);
    void stop();
    ConnectionState state() const { return state_; }
    bool isStarted() const { return state_ == ConnectionState::Started; }

    /// This client, as everyone knows it.
    Connection connection() const { return connection_; }
    /// Everyone on the server, this client included.
    const std::vector<Connection>& clients() const { return clients_; }
    /// Why the server last turned this client away, if it did.
    const std::string& refusal() const { return refusal_; }
    std::uint64_t bytesReceived() const { return transport_ ? transport_->bytesReceived() : 0; }

    template <Broadcast T> void broadcast(const T& record) { send(broadcastMessage(record)); }
    void send(ByteView message, Transport::Delivery delivery = Transport::Delivery::Reliable);

    void poll();
    /// Acts on one message of the server, or throws BadMessage; poll() does this for each.
    void interpret(Reader message);
    void flush();

private:
    void finishOpening();
    void receive(ByteView message);
    void enter(ConnectionState state);

    ConnectionState state_ = ConnectionState::Stopped;
    std::future<Transport> opening_;
    std::optional<Transport> transport_;
    std::string pass_;
    Connection connection_;
    std::vector<Connection> clients_;
    std::string refusal_;
};

} // namespace toehold::net
