/*
 * Wraps an IPv4 UDP socket that is bound when constructed, may send broadcasts and closes with its
 * object. Endpoints are turned into system addresses and back at each call. receive() waits in
 * short slices, so that a stop request is noticed while nothing arrives.
 */
#include "net/datagram_socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace toehold::net {

namespace {

constexpr int stopCheckMs = 20;

[[noreturn]] void fail(int error, const char* what) { throw std::system_error(error, std::generic_category(), what); }

sockaddr_in toAddress(const Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    // Takes dotted numbers only; a name such as "localhost" ends in EINVAL.
    if (inet_pton(AF_INET, endpoint.host.c_str(), &address.sin_addr) != 1) fail(EINVAL, "address");
    return address;
}

Endpoint toEndpoint(const sockaddr_in& address) {
    std::array<char, INET_ADDRSTRLEN> host{};
    return {inet_ntop(AF_INET, &address.sin_addr, host.data(), host.size()), ntohs(address.sin_port)};
}

} // namespace

DatagramSocket::DatagramSocket(const Endpoint& at) {
    // Converted before the socket is opened, so a bad address throws with nothing to close.
    const sockaddr_in address = toAddress(at);
    descriptor_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) fail(errno, "socket");
    const int on = 1;
    if (setsockopt(descriptor_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
        bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // close() may overwrite errno, so it is saved first. The destructor doesn't run for a
        // constructor that throws, hence the close here.
        const int error = errno;
        close(descriptor_);
        fail(error, "bind");
    }
}

DatagramSocket::~DatagramSocket() { close(descriptor_); }

void DatagramSocket::send(const Endpoint& to, std::string_view content) {
    const sockaddr_in address = toAddress(to);
    if (sendto(descriptor_, content.data(), content.size(), 0, reinterpret_cast<const sockaddr*>(&address),
               sizeof address) < 0)
        fail(errno, "send");
}

std::optional<DatagramSocket::Datagram> DatagramSocket::receive(std::chrono::duration<float> timeout,
                                                                std::stop_token stop) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
    for (pollfd wanted{descriptor_, POLLIN, 0};;) {
        // Rounding up keeps a last fraction of a millisecond from counting as over. A timeout of
        // 50 ms waits about 20, 20 and 10. The clamp matters below 0, where poll() would wait for
        // ever.
        const auto leftMs = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (poll(&wanted, 1, static_cast<int>(std::clamp<long>(leftMs, 0, stopCheckMs))) > 0) break;
        // Checked after poll(), so a datagram that is already waiting is returned even with a
        // timeout of 0 or a stop requested.
        if (leftMs <= 0 || stop.stop_requested()) return std::nullopt;
    }
    // Whatever a datagram holds beyond 2048 bytes is cut off.
    std::array<char, 2048> buffer;
    sockaddr_in sender{};
    socklen_t size = sizeof sender;
    const auto length =
        recvfrom(descriptor_, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &size);
    // A length of 0 is an empty datagram and is returned as such. MSG_DONTWAIT makes the call fail
    // rather than block if the datagram has vanished since poll().
    if (length < 0) fail(errno, "receive");
    return Datagram{toEndpoint(sender), std::string(buffer.data(), static_cast<std::size_t>(length))};
}

// Asks the system, so that a socket bound to port 0 learns which port it was given.
std::uint16_t DatagramSocket::port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &size) != 0) fail(errno, "getsockname");
    return ntohs(address.sin_port);
}

} // namespace toehold::net
