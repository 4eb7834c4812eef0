#include "net/transport.h"

#include "net/protocol.h"

#include <array>
#include <cstring>
#include <enet/enet.h>
#include <fmt/core.h>
#include <map>
#include <mutex>

namespace toehold::net {

namespace {

constexpr std::size_t channelCount = 2;      // one for each kind of delivery
constexpr std::uint64_t datagramHeader = 28; // IPv4 and UDP

ENetAddress resolve(const Endpoint& endpoint) {
    static const bool ready = enet_initialize() == 0;
    ENetAddress address{.host = 0, .port = endpoint.port};
    if (!ready || enet_address_set_host(&address, endpoint.host.c_str()) != 0)
        throw TransportError(fmt::format("unknown host \"{}\"", endpoint.host));
    return address;
}

/// ENet tells its intercept nothing but the host, so each listening host's screen is kept here.
std::mutex screensLock;
std::map<const ENetHost*, Transport::Screen> screens;

/// Whether a datagram from no peer may make one: it must open with a request to connect whose proof the screen lets
/// through, and which no other peer, connecting or connected, has shown.
bool mayConnect(const ENetHost& host, std::uint16_t header) {
    const std::scoped_lock lock(screensLock);
    const auto screen = screens.find(&host);
    if (screen == screens.end()) return true;
    if (header & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return false; // we never compress, and ENet would drop it
    const std::size_t start = header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? sizeof(ENetProtocolHeader)
                                                                           : offsetof(ENetProtocolHeader, sentTime);
    ENetProtocolConnect request;
    if (host.receivedDataLength < start + sizeof request) return false;
    std::memcpy(&request, host.receivedData + start, sizeof request);
    if ((request.header.command & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return false;
    const enet_uint32 proof = ENET_NET_TO_HOST_32(request.data);
    if (!screen->second(proof)) return false;
    return std::ranges::none_of(std::span(host.peers, host.peerCount), [&](const ENetPeer& peer) {
        return peer.state != ENET_PEER_STATE_DISCONNECTED && peer.eventData == proof;
    });
}

/// Screens requests to connect. And ENet keeps packets that come before their turn in sorted lists of any length, so a
/// peer that sends nothing else can make each one cost more than the last: we stop listening to such a peer, and it
/// times out.
int ignoresDatagram(ENetHost* host, ENetEvent*) {
    constexpr std::size_t mostEarlyPackets = 64; // more than an honest client sends in a burst
    if (host->receivedDataLength < 2 || host->receivedDataLength > host->mtu) return true;
    const auto header = static_cast<std::uint16_t>(host->receivedData[0] << 8 | host->receivedData[1]);
    const std::size_t sender = header & ENET_PROTOCOL_MAXIMUM_PEER_ID;
    if (sender == ENET_PROTOCOL_MAXIMUM_PEER_ID) return !mayConnect(*host, header);
    if (sender >= host->peerCount) return false;
    std::size_t early = 0;
    for (ENetChannel& channel : std::span(host->peers[sender].channels, host->peers[sender].channelCount))
        early +=
            enet_list_size(&channel.incomingReliableCommands) + enet_list_size(&channel.incomingUnreliableCommands);
    return early > mostEarlyPackets;
}

bool hasDatagrams(const ENetHost& host) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(host.socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE);
}

std::uint16_t checkedPort(long long number, long long lowest) {
    if (number < lowest || number > 65535) throw TransportError(fmt::format("{} is not a port number", number));
    return static_cast<std::uint16_t>(number);
}

} // namespace

std::uint16_t portToReach(long long number) { return checkedPort(number, 1); }

std::uint16_t portToListenOn(long long number) { return checkedPort(number, 0); }

Transport Transport::listen(const Endpoint& at, std::size_t slots, float patience) {
    const ENetAddress address = resolve(at);
    ENetHost* host = enet_host_create(&address, slots, channelCount, 0, 0);
    if (!host) throw TransportError(fmt::format("cannot listen on {}:{}", at.host, at.port));
    host->duplicatePeers = (slots + 1) / 2;
    host->intercept = ignoresDatagram;
    Transport transport(host, patience);
    transport.handshakes_.resize(slots);
    return transport;
}

Transport Transport::connect(const Endpoint& to, float patience, const std::string& from, std::uint32_t proof) {
    const ENetAddress address = resolve(to);
    const std::optional<ENetAddress> local = from.empty() ? std::nullopt : std::optional(resolve({from, 0}));
    ENetHost* host = enet_host_create(local ? &*local : nullptr, 1, channelCount, 0, 0);
    if (!host) throw TransportError("cannot open a socket");
    Transport transport(host, patience);
    if (!enet_host_connect(host, &address, channelCount, proof)) throw TransportError("cannot start a connection");
    transport.tune(server);
    return transport;
}

Transport::Transport(ENetHost* host, float patience)
    : host_(host), patienceMs_(static_cast<std::uint32_t>(patience * 1000)) {
    // ENet's own limits would let each peer make us set 32 MB aside.
    host->maximumPacketSize = 4 * longestMessage;
    host->maximumWaitingData = 256 * 1024;
}

void Transport::Close::operator()(ENetHost* host) const {
    {
        const std::scoped_lock lock(screensLock);
        screens.erase(host);
    }
    enet_host_flush(host);
    for (ENetPeer& peer : std::span(host->peers, host->peerCount)) enet_peer_disconnect_now(&peer, 0);
    enet_host_destroy(host);
}

void Transport::screenConnections(Screen screen) {
    const std::scoped_lock lock(screensLock);
    screens[host_.get()] = std::move(screen);
}

void Transport::tune(Peer peer) { enet_peer_timeout(&host_->peers[peer], 0, patienceMs_, patienceMs_); }

void Transport::letGoOfUnfinishedHandshakes() {
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t slot = 0; slot < handshakes_.size(); ++slot) {
        ENetPeer& peer = host_->peers[slot];
        std::optional<Handshake>& handshake = handshakes_[slot];
        // Left alone, ENet would wait for the last step of the handshake for as long as for a silent peer.
        if (peer.state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) handshake.reset();
        else if (!handshake || handshake->connectId != peer.connectID) handshake = {peer.connectID, now};
        else if (now - handshake->begun > handshakeTime) {
            enet_peer_reset(&peer);
            handshake.reset();
        }
    }
}

std::optional<Transport::Event> Transport::poll() {
    letGoOfUnfinishedHandshakes();
    ENetEvent event;
    if (enet_host_service(host_.get(), &event, 0) <= 0) {
        // ENet stops reading at an empty or oversized datagram. Were that the end of a frame's reading, anyone could
        // silence a whole match by sending one a frame.
        if (!hasDatagrams(*host_)) return std::nullopt;
        return Event{Event::Kind::Noise, {}, {}};
    }
    const auto peer = static_cast<Peer>(event.peer - host_->peers);
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) return Event{Event::Kind::Disconnected, peer, {}};
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
        tune(peer);
        // ENet takes jitter for congestion and thins out the states, which are few and small as it is.
        enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE,
                                     0);
        return Event{Event::Kind::Connected, peer, {}};
    }
    Bytes message(event.packet->data, event.packet->data + event.packet->dataLength);
    enet_packet_destroy(event.packet);
    return Event{Event::Kind::Received, peer, std::move(message)};
}

void Transport::send(Peer peer, ByteView message, Delivery delivery) {
    const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(message.data(), message.size(), flags);
    if (enet_peer_send(&host_->peers[peer], static_cast<enet_uint8>(delivery), packet) != 0)
        enet_packet_destroy(packet);
}

void Transport::flush() { enet_host_flush(host_.get()); }

void Transport::dismiss(Peer peer) { enet_peer_disconnect_later(&host_->peers[peer], 0); }

void Transport::drop(Peer peer) { enet_peer_disconnect_now(&host_->peers[peer], 0); }

void Transport::limitEachAddress(std::size_t peers) { host_->duplicatePeers = peers; }

Transport::Address Transport::addressOf(Peer peer) const { return host_->peers[peer].address.host; }

std::string Transport::textOf(Address address) {
    std::array<char, 16> text{};
    const ENetAddress whole{.host = address, .port = 0};
    enet_address_get_host_ip(&whole, text.data(), text.size());
    return text.data();
}

std::uint16_t Transport::port() const { return host_->address.port; }

std::uint64_t Transport::bytesReceived() const {
    return host_->totalReceivedData + datagramHeader * host_->totalReceivedPackets;
}

} // namespace toehold::net
