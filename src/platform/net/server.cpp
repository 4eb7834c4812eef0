#include "net/server.h"

#include "core/log.h"

namespace toehold::net {

namespace {
constexpr int mostEventsPerPoll = 2000; // a flood must not keep the frame from ending
} // namespace

void Server::start(const Endpoint& at, float patience) {
    if (isStarted()) return;
    transport_ = Transport::listen(at, peerSlots, patience);
    patience_ = std::chrono::milliseconds(static_cast<int>(patience * 1000));
    stateChanged(ConnectionState::Started);
}

void Server::stop() {
    if (!isStarted()) return;
    transport_.reset();
    strangers_.clear();
    clients_.clear();
    stateChanged(ConnectionState::Stopped);
}

void Server::send(Connection to, ByteView message, Transport::Delivery delivery) {
    if (const auto client = clients_.find(to); client != clients_.end())
        transport_->send(client->second.peer, message, delivery);
}

void Server::sendToAll(ByteView message) {
    for (const auto& [connection, client] : clients_) transport_->send(client.peer, message);
}

void Server::kick(Connection client, const std::string& reason) {
    if (!clients_.contains(client)) return;
    log::warn("client {} is sent away: {}", client.clientId, reason);
    turnAway(clients_.at(client).peer, reason);
    forget(client);
}

void Server::flush() {
    if (isStarted()) transport_->flush();
}

void Server::poll() {
    for (int count = 0; isStarted() && count < mostEventsPerPoll; ++count) {
        const auto event = transport_->poll();
        if (!event) break;
        handle(*event);
    }
    std::erase_if(strangers_, [this](const auto& entry) {
        const bool overdue = Allowance::Clock::now() > entry.second.deadline;
        if (overdue) transport_->drop(entry.first);
        return overdue;
    });
}

void Server::handle(const Transport::Event& event) {
    const Connection client = connectionOf(event.peer);
    switch (event.kind) {
    case Transport::Event::Kind::Connected: strangers_[event.peer] = {Allowance::Clock::now() + patience_}; break;
    case Transport::Event::Kind::Received:
        if (client) receive(client, event.message);
        else if (strangers_.contains(event.peer) && !strangers_[event.peer].turnedAway)
            greet(event.peer, event.message);
        break;
    case Transport::Event::Kind::Disconnected:
        strangers_.erase(event.peer);
        if (client) forget(client);
        break;
    case Transport::Event::Kind::Noise: break;
    }
}

void Server::greet(Transport::Peer peer, ByteView hello) {
    std::string pass;
    if (const auto reason = objectionTo(hello, pass)) {
        log::info("a client is refused: {}", *reason);
        return turnAway(peer, *reason);
    }
    strangers_.erase(peer);
    const Connection client{nextClientId_++};
    clients_[client] = {.peer = peer, .pass = pass};
    log::info("client {} has joined", client.clientId);
    send(client, Writer()(Message::Welcome, client).bytes());
    announceClients();
    clientStateChanged(client, ConnectionState::Started);
}

std::optional<std::string> Server::objectionTo(ByteView hello, std::string& pass) const {
    try {
        Reader reader(hello);
        if (reader.next<Message>() != Message::Hello) throw BadMessage("the first message is not a greeting");
        if (reader.next<int>() != protocolVersion) return "The server runs another version of the game.";
        reader(pass).expectEnd();
    } catch (const BadMessage& error) {
        return error.what();
    }
    if (nextClientId_ == Connection::none) return "The server has run out of client numbers.";
    return gatekeeper ? gatekeeper(pass) : std::nullopt;
}

void Server::receive(Connection sender, ByteView message) {
    try {
        if (message.size() > longestClientMessage) throw BadMessage("the message is too long");
        Reader reader(message);
        const auto kind = reader.next<Message>();
        RemoteClient& client = clients_.at(sender);
        if (!(kind == Message::States ? client.states : client.messages).spend()) throw BadMessage("too many messages");
        if (kind == Message::Broadcast) handlers.dispatch(sender, reader);
        else objectMessage(sender, kind, reader);
    } catch (const BadMessage& error) {
        kick(sender, error.what());
    }
}

void Server::turnAway(Transport::Peer peer, const std::string& reason) {
    transport_->send(peer, Writer()(Message::Refusal, reason).bytes());
    transport_->dismiss(peer);
    strangers_[peer] = {Allowance::Clock::now() + patience_, true};
}

void Server::forget(Connection client) {
    log::info("client {} has left", client.clientId);
    clients_.erase(client);
    announceClients();
    clientStateChanged(client, ConnectionState::Stopped);
}

void Server::announceClients() {
    Writer message;
    message(Message::Clients);
    for (const auto& [connection, client] : clients_) message(connection);
    sendToAll(message.bytes());
}

Connection Server::connectionOf(Transport::Peer peer) const {
    for (const auto& [connection, client] : clients_)
        if (client.peer == peer) return connection;
    return {};
}

} // namespace toehold::net
