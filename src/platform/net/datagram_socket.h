#pragma once

#include "net/transport.h"

#include <chrono>
#include <stop_token>

namespace toehold::net {

/// A plain UDP socket that may broadcast. Failures throw std::system_error.
class DatagramSocket {
public:
    struct Datagram {
        Endpoint sender;
        std::string content;
    };

    /// `at` is a numeric address; port 0 takes any free port.
    explicit DatagramSocket(const Endpoint& at);
    ~DatagramSocket();
    DatagramSocket(const DatagramSocket&) = delete;
    DatagramSocket& operator=(const DatagramSocket&) = delete;

    void send(const Endpoint& to, std::string_view content);
    /// Waits for a datagram until the time is up or a stop is requested.
    std::optional<Datagram> receive(std::chrono::duration<float> timeout, std::stop_token stop = {});
    std::uint16_t port() const;

private:
    int descriptor_;
};

} // namespace toehold::net
