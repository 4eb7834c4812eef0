#pragma once

#include "net/network_manager.h"
#include "net/pass_proof.h"
#include "support/world_test.h"

#include <thread>

namespace toehold {

/// A client on a real socket that keeps every message and can send any bytes at all.
class RawClient {
public:
    /// `from` is a loopback address other than the usual 127.0.0.1, for a client on another machine.
    /// It shows the proof of the pass in its hello, as a game does.
    explicit RawClient(std::uint16_t port, net::Bytes hello, const std::string& from = {})
        : transport_(net::Transport::connect({.port = port}, 60, from, proofIn(hello))), hello_(std::move(hello)) {}

    static net::Bytes hello(const std::string& pass = "", int version = net::protocolVersion) {
        return net::Writer()(net::Message::Hello, version, pass).bytes();
    }

    bool connected = false; ///< the transport's handshake is done
    net::Connection connection;
    std::optional<std::string> refusal;
    bool gone = false;

    void send(const net::Bytes& message) { transport_.send(net::Transport::server, message); }
    template <class... Values> void sendValues(const Values&... values) { send(net::Writer()(values...).bytes()); }
    void leave() { transport_.dismiss(net::Transport::server); }

    /// What came after the kind in each message of that kind.
    std::vector<net::Bytes> received(net::Message kind) const {
        std::vector<net::Bytes> bodies;
        for (const net::Bytes& message : messages_)
            if (net::Message{message[0]} == kind) bodies.emplace_back(message.begin() + 1, message.end());
        return bodies;
    }

    template <net::Broadcast T> std::vector<T> broadcasts() const {
        std::vector<T> records;
        for (const net::Bytes& body : received(net::Message::Broadcast))
            if (net::Reader reader(body); reader.next<std::uint16_t>() == net::keyOf<T>)
                records.push_back(net::decode<T>(reader));
        return records;
    }

    void poll() {
        using Kind = net::Transport::Event::Kind;
        while (const auto event = transport_.poll()) {
            if (event->kind == Kind::Connected) {
                connected = true;
                send(hello_);
            } else if (event->kind == Kind::Disconnected) gone = true;
            else if (event->kind == Kind::Received) keep(event->message);
        }
    }

private:
    static std::uint32_t proofIn(const net::Bytes& hello) {
        std::string pass;
        try {
            net::Reader reader(hello);
            reader.next<net::Message>();
            reader.next<int>();
            reader(pass);
        } catch (const net::BadMessage&) {
        }
        return net::proofOf(pass);
    }

    void keep(const net::Bytes& message) {
        net::Reader reader(messages_.emplace_back(message));
        const auto kind = reader.next<net::Message>();
        if (kind == net::Message::Welcome) reader(connection);
        if (kind == net::Message::Refusal) refusal = reader.next<std::string>();
    }

    net::Transport transport_;
    net::Bytes hello_;
    std::vector<net::Bytes> messages_;
};

/// A world whose frames give the sockets time to work.
class NetworkTest : public WorldTest {
protected:
    /// Steps until the condition holds, for at most half a minute by the wall clock. Returns whether it does.
    [[nodiscard]] bool exchangeUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!condition() && std::chrono::steady_clock::now() < deadline) exchange();
        return condition();
    }

    void exchange(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            for (const auto& client : rawClients_) client->poll();
            step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    /// Steps for so long by the wall clock.
    void exchangeFor(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until) exchange();
    }

    /// Returns at once, with the client on its way.
    RawClient& approach(std::uint16_t port, net::Bytes hello = RawClient::hello(), const std::string& from = {}) {
        return *rawClients_.emplace_back(std::make_unique<RawClient>(port, std::move(hello), from));
    }

    /// Returns once the server has answered, one way or the other, or has hung up.
    RawClient& knock(std::uint16_t port, net::Bytes hello = RawClient::hello(), const std::string& from = {}) {
        RawClient& client = approach(port, std::move(hello), from);
        EXPECT_TRUE(exchangeUntil([&] { return client.connection || client.refusal || client.gone; }));
        return client;
    }

private:
    std::vector<std::unique_ptr<RawClient>> rawClients_;
};

} // namespace toehold
