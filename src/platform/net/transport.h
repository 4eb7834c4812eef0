#pragma once

#include "net/wire.h"

#include <chrono>
#include <functional>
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
    /// A listening transport lets go of a peer that has begun to connect and not finished within this time.
    static constexpr std::chrono::milliseconds handshakeTime{1500};

    /// Whether a connection that begins with this proof may go on. A refused one makes no peer and gets no answer.
    using Screen = std::function<bool(std::uint32_t proof)>;

    /// Port 0 takes any free port. `patience` is how many seconds a peer may stay silent. No one address gets more than
    /// half of the slots, unless `limitEachAddress` says otherwise.
    static Transport listen(const Endpoint& at, std::size_t slots, float patience);
    /// Waits for the name service unless `to` is a numeric address. `from` is the local address to send from; with
    /// none, the system chooses. `proof` goes with the request to connect.
    static Transport connect(const Endpoint& to, float patience, const std::string& from = {}, std::uint32_t proof = 0);

    /// For a listening transport. Each proof may have one connection begun or standing at a time, whatever its
    /// address, so that a proof that comes from many addresses holds one slot and no more.
    void screenConnections(Screen screen);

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
    void letGoOfUnfinishedHandshakes();

    std::unique_ptr<_ENetHost, Close> host_;
    std::uint32_t patienceMs_;
    struct Handshake {
        std::uint32_t connectId;
        std::chrono::steady_clock::time_point begun;
    };
    /// By slot, of a listening transport: the handshake that its peer is in, and since when we know of it.
    std::vector<std::optional<Handshake>> handshakes_;
};

} // namespace toehold::net
