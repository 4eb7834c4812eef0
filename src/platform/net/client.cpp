/*
 * Keeps a connection to a server, driven by poll(). A background thread opens the transport,
 * finishOpening() collects it, and a Hello with the pass goes out once it connects; the server's
 * welcome then turns Starting into Started. Later messages pass through receive() to interpret(),
 * which updates the client list or hands them to subscribers. Any of these steps may end in
 * stop(), which drops the transport.
 */
#include "net/client.h"

#include "core/log.h"
#include "net/pass_proof.h"

#include <thread>

namespace toehold::net {

namespace {
constexpr int mostEventsPerPoll = 2000; // a flood must not keep the frame from ending
}

void Client::start(const Endpoint& server, std::string pass, float patience) {
    if (state_ != ConnectionState::Stopped) return;
    pass_ = std::move(pass);
    refusal_.clear();
    // Looking a name up can take seconds, and can't be called off.
    std::packaged_task open([=, proof = proofOf(pass_)] { return Transport::connect(server, patience, {}, proof); });
    // The future has to be taken before the task moves into the thread. The task holds copies and
    // touches nothing of this client, and dropping its future doesn't wait, so stop() can abandon
    // an attempt that is still running.
    opening_ = open.get_future();
    std::thread(std::move(open)).detach();
    enter(ConnectionState::Starting);
}

void Client::stop() {
    if (state_ == ConnectionState::Stopped || state_ == ConnectionState::Stopping) return;
    // Subscribers hear of the stop while the transport and connection() are still there, which
    // ClientObjects uses to despawn. Should one of them call stop() again, the check above ends
    // it.
    enter(ConnectionState::Stopping);
    opening_ = {};
    transport_.reset();
    connection_ = {};
    clients_.clear();
    enter(ConnectionState::Stopped);
}

void Client::send(ByteView message, Transport::Delivery delivery) {
    if (isStarted() && transport_) transport_->send(Transport::server, message, delivery);
}

void Client::flush() {
    if (transport_) transport_->flush();
}

void Client::finishOpening() {
    if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
        // get() rethrows what the thread threw and leaves the future invalid, so an attempt is
        // collected once.
        transport_ = opening_.get();
    } catch (const TransportError& error) {
        log::warn("cannot reach the server: {}", error.what());
        stop();
    }
}

void Client::poll() {
    finishOpening();
    // `transport_` is checked on each round because handling an event may have stopped the client.
    for (int count = 0; transport_ && count < mostEventsPerPoll; ++count) {
        const auto event = transport_->poll();
        if (!event) break;
        switch (event->kind) {
        case Transport::Event::Kind::Connected:
            transport_->send(Transport::server, Writer()(Message::Hello, protocolVersion, pass_).bytes());
            break;
        case Transport::Event::Kind::Received: receive(event->message); break;
        case Transport::Event::Kind::Disconnected:
            log::info("the connection to the server has ended");
            stop();
            break;
        case Transport::Event::Kind::Noise: break;
        }
    }
}

void Client::receive(ByteView message) {
    try {
        if (message.size() > longestMessage) throw BadMessage("the message is too long");
        // Subscribers of objectMessage run inside this try, so a BadMessage from them ends the
        // connection as well.
        interpret(Reader(message));
    } catch (const BadMessage& error) {
        log::warn("leaving a server that breaks the protocol: {}", error.what());
        stop();
    }
}

void Client::interpret(Reader message) {
    const auto kind = message.next<Message>();
    if (kind == Message::Refusal) {
        message(refusal_);
        log::warn("the server turned us away: {}", refusal_);
        stop();
    } else if (kind == Message::Welcome && state_ == ConnectionState::Starting) {
        message(connection_).expectEnd();
        if (!connection_) throw BadMessage("the welcome names no client");
        // Comes after the connection is read, since subscribers to the new state may ask for
        // connection().
        enter(ConnectionState::Started);
    } else if (!isStarted()) {
        // States travel apart from the rest, and may overtake the welcome.
        if (kind != Message::States) throw BadMessage("the first message is not a welcome");
    } else if (kind == Message::Clients) {
        clients_.clear();
        while (!message.atEnd()) clients_.push_back(message.next<Connection>());
    } else if (kind == Message::Broadcast) {
        handlers.dispatch(message);
    } else {
        objectMessage(kind, message);
    }
}

void Client::enter(ConnectionState state) {
    state_ = state;
    stateChanged(state);
}

} // namespace toehold::net
