#pragma once

#include "net/wire.h"

#include <memory>

struct _ENetHost;

namespace toehold::net {

struct Endpoint {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7770;

    bool operator==(const Endpoint&) const = default;
};

struct TransportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A port that was given as a number: in a setting, an argument or an answer of the services. Throws TransportError
/// unless it lies in 1 to 65535, so that a wrong number is never taken for another port.
std::uint16_t portToReach(long long number);
/// As `portToReach`, but 0 is allowed too, for any free port.
std::uint16_t portToListenOn(long long number);

/// One UDP socket and the peers reached through it. Nothing here waits.
class Transport {
public:
    using Peer = std::size_t;      ///< a slot, used again once its peer has gone
    using Address = std::uint32_t; ///< a peer's IPv4 address, without the port

    enum class Delivery : std::uint8_t {
        Reliable, ///< arrives once and in order
        Latest,   ///< may be lost, and never arrives after a later one
    };

    struct Event {
        /// `Noise` is from no peer: datagrams were read that came to nothing, and more are waiting.
        enum class Kind { Connected, Received, Disconnected, Noise } kind;
        Peer peer;
        Bytes message;
    };

    static constexpr Peer server = 0; ///< the only peer of a transport made by connect()

    /// Port 0 takes any free port. `patience` is how many seconds a peer may stay silent. No one address gets more than
    /// half of the slots, unless `limitEachAddress` says otherwise.
    static Transport listen(const Endpoint& at, std::size_t slots, float patience);
    /// Waits for the name service unless `to` is a numeric address. `from` is the local address to send from; with
    /// none, the system chooses.
    static Transport connect(const Endpoint& to, float patience, const std::string& from = {});

    std::optional<Event> poll();
    void send(Peer peer, ByteView message, Delivery delivery = Delivery::Reliable);
    void flush();
    /// Says goodbye after what is queued has arrived; a Disconnected event follows.
    void dismiss(Peer peer);
    /// Frees the slot at once, with no event.
    void drop(Peer peer);

    /// Further connections from an address that has so many are ignored.
    void limitEachAddress(std::size_t peers);
    Address addressOf(Peer peer) const;
    static std::string textOf(Address address);

    std::uint16_t port() const;
    /// So far, with the IP and UDP headers.
    std::uint64_t bytesReceived() const;

private:
    struct Close {
        void operator()(_ENetHost* host) const;
    };

    Transport(_ENetHost* host, float patience);
    void tune(Peer peer);

    std::unique_ptr<_ENetHost, Close> host_;
    std::uint32_t patienceMs_;
};

} // namespace toehold::net
