/*
 * Runs the server's side of connections. A new peer waits among the strangers until its hello is
 * accepted, which makes it a client with a number of its own; a peer that is refused or kicked
 * goes back among the strangers, marked as turned away, until it disconnects or its time is up.
 * Failed greetings are counted by address, and an address with too many is dropped on connecting.
 * Everything moves on through `poll`, which handles the transport's events first and then clears
 * out what is overdue.
 */
#include "net/server.h"

#include "core/log.h"

namespace toehold::net {

namespace {
constexpr int mostEventsPerPoll = 2000; // a flood must not keep the frame from ending
} // namespace

void Server::start(const Endpoint& at, float patience) {
    if (isStarted()) return;
    transport_ = Transport::listen(at, peerSlots, patience);
    // The limit and the screen are kept in members, so they can be set before the start and apply
    // again after a restart.
    transport_->limitEachAddress(mostPerAddress_);
    if (screen_) transport_->screenConnections(screen_);
    stateChanged(ConnectionState::Started);
}

void Server::stop() {
    if (!isStarted()) return;
    transport_.reset();
    strangers_.clear();
    failures_.clear();
    clients_.clear();
    stateChanged(ConnectionState::Stopped);
}

void Server::limitEachAddress(std::size_t peers) {
    mostPerAddress_ = peers;
    if (isStarted()) transport_->limitEachAddress(peers);
}

void Server::screenConnections(Transport::Screen screen) {
    screen_ = std::move(screen);
    if (isStarted()) transport_->screenConnections(screen_);
}

void Server::send(Connection to, ByteView message, Transport::Delivery delivery) {
    // A connection that is no longer known is skipped quietly. `stop` empties the clients, so a
    // stopped server never reaches the null transport here.
    if (const auto client = clients_.find(to); client != clients_.end())
        transport_->send(client->second.peer, message, delivery);
}

void Server::sendToAll(ByteView message) {
    for (const auto& [connection, client] : clients_) transport_->send(client.peer, message);
}

void Server::kick(Connection client, const std::string& reason) {
    if (!clients_.contains(client)) return;
    log::warn("client {} is sent away: {}", client.clientId, reason);
    // The refusal goes out first, because `forget` erases the entry that holds the peer.
    turnAway(clients_.at(client).peer, reason);
    forget(client);
}

void Server::flush() {
    if (isStarted()) transport_->flush();
}

void Server::poll() {
    // Started is tested on every round, as a handler may stop the server and take the transport
    // away.
    for (int count = 0; isStarted() && count < mostEventsPerPoll; ++count) {
        const auto event = transport_->poll();
        if (!event) break;
        handle(*event);
    }
    if (!isStarted()) return;
    std::erase_if(strangers_, [this](const auto& entry) {
        const auto& [peer, stranger] = entry;
        const bool overdue = Allowance::Clock::now() > stranger.deadline;
        // A peer already turned away is not counted here: `greet` has counted its failure, or it
        // was a client that got kicked.
        if (overdue && !stranger.turnedAway) countFailure(peer);
        if (overdue) transport_->drop(peer);
        return overdue;
    });
    // An address with a full allowance is treated just like one without an entry, so the entry can
    // go and the map stays small.
    for (auto failures = failures_.begin(); failures != failures_.end();)
        failures = failures->second.isFull() ? failures_.erase(failures) : std::next(failures);
}

void Server::handle(const Transport::Event& event) {
    const Connection client = connectionOf(event.peer);
    switch (event.kind) {
    case Transport::Event::Kind::Connected:
        if (mustWait(transport_->addressOf(event.peer))) transport_->drop(event.peer);
        else strangers_[event.peer] = {Allowance::Clock::now() + helloTime};
        break;
    case Transport::Event::Kind::Received:
        if (client) receive(client, event.message);
        else if (strangers_.contains(event.peer) && !strangers_[event.peer].turnedAway)
            greet(event.peer, event.message);
        break;
    case Transport::Event::Kind::Disconnected:
        // Hanging up before an accepted hello counts as a failure too, so reconnecting does not
        // get round the limit.
        if (const auto stranger = strangers_.find(event.peer); stranger != strangers_.end()) {
            if (!stranger->second.turnedAway) countFailure(event.peer);
            strangers_.erase(stranger);
        }
        if (client) forget(client);
        break;
    case Transport::Event::Kind::Noise: break;
    }
}

void Server::greet(Transport::Peer peer, ByteView hello) {
    std::string pass;
    if (const auto reason = objectionTo(hello, pass)) {
        log::info("a client is refused: {}", *reason);
        countFailure(peer);
        return turnAway(peer, *reason);
    }
    strangers_.erase(peer);
    const Connection client{nextClientId_++};
    clients_[client] = {.peer = peer, .pass = pass};
    log::info("client {} has joined", client.clientId);
    // The client learns its own number before the list of clients arrives. `clientStateChanged`
    // comes last, so its listeners can already send to the new client.
    send(client, Writer()(Message::Welcome, client).bytes());
    announceClients();
    clientStateChanged(client, ConnectionState::Started);
}

std::optional<std::string> Server::objectionTo(ByteView hello, std::string& pass) const {
    try {
        Reader reader(hello);
        if (reader.next<Message>() != Message::Hello) throw BadMessage("the first message is not a greeting");
        // The version is checked before the rest is read, so a client whose hello differs after
        // that point still gets this reason instead of a format error.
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
        // States spend an allowance of their own, so their steady stream leaves the one for other
        // messages untouched.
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
    // The mark makes `handle` ignore whatever else the peer sends, and the deadline lets `poll`
    // drop it if it is still there by then.
    strangers_[peer] = {Allowance::Clock::now() + helloTime, true};
}

void Server::countFailure(Transport::Peer peer) {
    const Transport::Address address = transport_->addressOf(peer);
    Allowance& allowance = failures_.try_emplace(address, 0.5, 5).first->second;
    // Warns at the failure that uses the allowance up; while it stays empty, `spend` fails and
    // further failures log nothing.
    if (allowance.spend() && allowance.left() < 1)
        log::warn("{} keeps failing to say hello, and must wait", Transport::textOf(address));
}

bool Server::mustWait(Transport::Address address) {
    const auto failures = failures_.find(address);
    return failures != failures_.end() && failures->second.left() < 1;
}

void Server::forget(Connection client) {
    log::info("client {} has left", client.clientId);
    // Erased before the announcement, so the list that goes out no longer names the client and
    // nothing is sent to it.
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

// Gives an empty connection for a stranger, which is how `handle` tells strangers from clients.
Connection Server::connectionOf(Transport::Peer peer) const {
    for (const auto& [connection, client] : clients_)
        if (client.peer == peer) return connection;
    return {};
}

} // namespace toehold::net
