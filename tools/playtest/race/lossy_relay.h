#pragma once

#include "net/datagram_socket.h"

#include <atomic>
#include <thread>

namespace toehold::playtest {

/// A bad line on loopback. What reaches `address` goes on to the same port of 127.0.0.1 and back, late or not at all.
class LossyRelay {
public:
    static constexpr const char* address = "127.0.0.2";
    static constexpr float delay = 0.15f;  ///< seconds, each way
    static constexpr float jitter = 0.04f; ///< seconds more or less, which also reorders
    static constexpr float loss = 0.05f;   ///< share of the datagrams, each way

    /// Takes a port that is free on both addresses.
    explicit LossyRelay(std::uint64_t seed);

    std::uint16_t port() const { return front_.port(); }
    int carried() const { return carried_; }
    int lost() const { return lost_; }

private:
    void run(std::stop_token stop, std::uint64_t seed);

    net::DatagramSocket front_;
    std::atomic<int> carried_ = 0, lost_ = 0;
    std::jthread thread_;
};

} // namespace toehold::playtest
