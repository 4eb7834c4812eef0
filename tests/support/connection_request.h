#pragma once

#include <cstring>
#include <enet/enet.h>
#include <string>

namespace toehold {

/// The first datagram of a connection, as a game sends it: all that a server needs to begin a handshake, which whoever
/// sends nothing more never finishes. Its source is easily forged.
inline std::string connectionRequest(std::uint32_t proof, std::uint32_t connectId) {
    struct [[gnu::packed]] {
        ENetProtocolHeader header;
        ENetProtocolConnect connect;
    } request{};
    constexpr unsigned newPeer = ENET_PROTOCOL_MAXIMUM_PEER_ID, sentTime = ENET_PROTOCOL_HEADER_FLAG_SENT_TIME;
    request.header.peerID = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(newPeer | sentTime));
    ENetProtocolConnect& connect = request.connect;
    constexpr unsigned command = ENET_PROTOCOL_COMMAND_CONNECT, acknowledge = ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE;
    connect.header.command = static_cast<enet_uint8>(command | acknowledge);
    connect.header.channelID = 0xFF;
    connect.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
    connect.incomingSessionID = connect.outgoingSessionID = 0xFF;
    connect.mtu = ENET_HOST_TO_NET_32(ENET_HOST_DEFAULT_MTU);
    connect.windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    connect.channelCount = ENET_HOST_TO_NET_32(2);
    connect.packetThrottleInterval = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_INTERVAL);
    connect.packetThrottleAcceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
    connect.packetThrottleDeceleration = ENET_HOST_TO_NET_32(ENET_PEER_PACKET_THROTTLE_DECELERATION);
    connect.connectID = connectId;
    connect.data = ENET_HOST_TO_NET_32(proof);
    std::string bytes(sizeof request, '\0');
    std::memcpy(bytes.data(), &request, sizeof request);
    return bytes;
}

} // namespace toehold
