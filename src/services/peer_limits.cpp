/*
 * Meters each client address with a map entry that counts its open connections and holds an
 * allowance of requests, refilled by elapsed time. admit() normalises the address, finds or
 * creates its entry and hands out a Seat; the Seat draws requests from that entry and gives the
 * connection back when it is destroyed. One mutex guards the entries, and refill(), warnOnce() and
 * sweep() expect their caller to hold it. A Seat refers back to its PeerLimits, which must
 * therefore outlive it.
 */
#include "services/peer_limits.h"

#include "core/log.h"

#include <algorithm>
#include <arpa/inet.h>
#include <stdexcept>

namespace toehold::services {

namespace {

using namespace std::chrono_literals;

constexpr auto sweepInterval = 1s;

std::string textOf(int family, const void* address) {
    char text[INET6_ADDRSTRLEN];
    return inet_ntop(family, address, text, sizeof text);
}

/// The address that stands for this one's subscriber: itself, or its /64.
std::string groupOf(const std::string& canonical) {
    in6_addr address;
    // Whatever is not IPv6 stands for itself, so all unreadable addresses, which arrive here as
    // empty text, share one entry.
    if (inet_pton(AF_INET6, canonical.c_str(), &address) != 1) return canonical;
    std::fill(address.s6_addr + 8, address.s6_addr + 16, 0);
    return textOf(AF_INET6, &address) + "/64";
}

} // namespace

std::string canonicalAddress(std::string_view address) {
    const std::string text(address);
    in_addr ipv4;
    if (inet_pton(AF_INET, text.c_str(), &ipv4) == 1) return textOf(AF_INET, &ipv4);
    in6_addr ipv6;
    if (inet_pton(AF_INET6, text.c_str(), &ipv6) != 1) return "";
    // The IPv4 part is the last 4 of the 16 bytes. Without this step, a proxy listed as IPv4 would
    // not be recognised when it arrives over an IPv6 socket.
    if (IN6_IS_ADDR_V4MAPPED(&ipv6)) return textOf(AF_INET, ipv6.s6_addr + 12);
    return textOf(AF_INET6, &ipv6);
}

PeerLimits::PeerLimits(Settings settings, Clock now) : settings_(std::move(settings)), now_(std::move(now)) {
    for (const std::string& proxy : settings_.proxies) {
        proxies_.push_back(canonicalAddress(proxy));
        if (proxies_.back().empty()) throw std::invalid_argument("a proxy must be given as an IP address");
    }
}

PeerLimits::Seat::~Seat() {
    // Null for a proxy and for a seat that was moved from, so a connection is given back just
    // once.
    if (!peer_) return;
    const std::scoped_lock lock(limits_.mutex_);
    --peer_->second.connections;
}

bool PeerLimits::Seat::mayRequest() {
    if (!peer_) return true;
    const std::scoped_lock lock(limits_.mutex_);
    Peer& peer = peer_->second;
    limits_.refill(peer, limits_.now_());
    // The allowance is fractional: 0.6 is refused but kept, and at 20 requests a second it reaches
    // 1 after another 20 ms.
    if (peer.allowance < 1) {
        warnOnce(*peer_, "requests");
        return false;
    }
    --peer.allowance;
    return true;
}

std::optional<PeerLimits::Seat> PeerLimits::admit(std::string_view address) {
    const std::string canonical = canonicalAddress(address);
    if (std::ranges::count(proxies_, canonical)) return Seat(*this, nullptr);

    const std::scoped_lock lock(mutex_);
    const Time now = now_();
    // Must come before the entry is made: a new one has no connections and a full allowance, and
    // would be swept away.
    sweep(now);
    auto [entry, isNew] = peers_.try_emplace(groupOf(canonical));
    if (isNew) entry->second = {.allowance = settings_.burst, .refilled = now};
    if (entry->second.connections >= settings_.connections) {
        warnOnce(*entry, "connections");
        return std::nullopt;
    }
    ++entry->second.connections;
    // The pointer stays good because a std::map doesn't move its entries and sweep() spares those
    // with connections.
    return Seat(*this, &*entry);
}

void PeerLimits::refill(Peer& peer, Time now) const {
    const double seconds = std::chrono::duration<double>(now - peer.refilled).count();
    peer.allowance = std::min(settings_.burst, peer.allowance + seconds * settings_.requestsPerSecond);
    peer.refilled = now;
}

void PeerLimits::warnOnce(Peers::value_type& peer, std::string_view excess) {
    // The flag lasts as long as the entry and covers both kinds of excess, so only the first is
    // logged.
    if (std::exchange(peer.second.warned, true)) return;
    log::warn("{} asks for more {} than an address may have, and is refused the rest", peer.first, excess);
}

void PeerLimits::sweep(Time now) {
    if (now - lastSweep_ < sweepInterval) return;
    lastSweep_ = now;
    for (auto entry = peers_.begin(); entry != peers_.end();) {
        refill(entry->second, now);
        // Such an entry equals a new one, so forgetting it forgives nothing.
        const bool isIdle = entry->second.connections == 0 && entry->second.allowance >= settings_.burst;
        entry = isIdle ? peers_.erase(entry) : std::next(entry);
    }
}

} // namespace toehold::services
