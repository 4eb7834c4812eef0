#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace toehold::services {

/// The address in its usual spelling, an IPv4 address that arrived as IPv6 as IPv4; empty for what is no address.
std::string canonicalAddress(std::string_view address);

/// What one client address may take of an instance, so that no address keeps the others out: a few connections at
/// once, and requests at a steady rate with room for a burst. An IPv6 address counts for its whole /64, which one
/// subscriber usually gets. A proxy speaks for many clients, so its own address is not limited here: the proxy limits
/// each of them itself. Safe on any number of threads.
class PeerLimits {
    using Time = std::chrono::steady_clock::time_point;

    struct Peer {
        std::size_t connections = 0;
        double allowance = 0; ///< requests
        Time refilled{};
        bool warned = false;
    };
    using Peers = std::map<std::string, Peer, std::less<>>; // by the address, or the /64 of an IPv6 one

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Settings {
        std::size_t connections = 64;
        double requestsPerSecond = 20;
        double burst = 200;               ///< requests that an address may make at once, after a quiet while
        std::vector<std::string> proxies; ///< addresses that are not limited
    };

    /// Throws std::invalid_argument for a proxy that is not an address.
    explicit PeerLimits(Settings settings, Clock now = std::chrono::steady_clock::now);

    /// A connection's share of its address's limits, for as long as it lives.
    class Seat {
    public:
        Seat(Seat&& other) noexcept : limits_(other.limits_), peer_(std::exchange(other.peer_, nullptr)) {}
        Seat& operator=(Seat&&) = delete;
        ~Seat();

        /// Takes one request from the address's allowance; false when it has none left just now.
        bool mayRequest();
        /// The address, or the /64, whose share this is; empty for a proxy, which speaks for many.
        std::string_view address() const { return peer_ ? std::string_view(peer_->first) : ""; }

    private:
        friend PeerLimits;
        Seat(PeerLimits& limits, Peers::value_type* peer) : limits_(limits), peer_(peer) {}

        PeerLimits& limits_;
        Peers::value_type* peer_; ///< null for a proxy
    };

    /// Empty when the address already holds as many connections as it may.
    std::optional<Seat> admit(std::string_view address);

private:
    void refill(Peer& peer, Time now) const;
    static void warnOnce(Peers::value_type& peer, std::string_view excess);
    /// Forgets the addresses that hold no connection and have their whole allowance again.
    void sweep(Time now);

    const Settings settings_;
    const Clock now_;
    std::vector<std::string> proxies_;
    std::mutex mutex_;
    Peers peers_;
    Time lastSweep_{};
};

} // namespace toehold::services
