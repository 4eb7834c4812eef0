/*
 * Carries datagrams between clients and a server through a queue sorted by the time each is due,
 * losing some on the way in. A single thread does all the receiving and sending, and shares only
 * the counters with callers.
 */
#include "playtest/race/lossy_relay.h"

#include "core/random.h"

#include <map>

namespace toehold::playtest {

namespace {
std::uint16_t freePort() { return net::DatagramSocket({"0.0.0.0", 0}).port(); }
} // namespace

// The thread uses front_ and the counters at once. They are declared before thread_, so they exist
// when it starts and outlast its join.
LossyRelay::LossyRelay(std::uint64_t seed)
    : front_({address, freePort()}), thread_([this, seed](std::stop_token stop) { run(stop, seed); }) {}

void LossyRelay::run(std::stop_token stop, std::uint64_t seed) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<float>;
    // `from` may point into `backs`, which works because a std::map never moves its elements.
    struct Held {
        net::DatagramSocket* from;
        net::Endpoint to;
        std::string content;
    };
    const net::Endpoint server{"127.0.0.1", port()};
    std::map<std::uint16_t, net::DatagramSocket> backs; // by the client's port, so that the server tells them apart
    std::multimap<Clock::time_point, Held> held;
    Random random(seed);

    const auto hold = [&](Held datagram) {
        if (random.unit() < loss) return void(++lost_);
        // Waits run from 0.11 to 0.19 s, so a datagram taken 0.05 s after another can still leave
        // first.
        const Seconds wait(delay + random.between(-jitter, jitter));
        held.emplace(Clock::now() + std::chrono::duration_cast<Clock::duration>(wait), std::move(datagram));
    };
    for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(2))) {
        while (const auto up = front_.receive(Seconds(0)))
            hold({&backs.try_emplace(up->sender.port, net::Endpoint{server.host, 0}).first->second, server,
                  up->content});
        for (auto& [clientPort, back] : backs)
            while (const auto down = back.receive(Seconds(0)))
                hold({&front_, {server.host, clientPort}, down->content});
        for (; !held.empty() && held.begin()->first <= Clock::now(); held.erase(held.begin()), ++carried_)
            held.begin()->second.from->send(held.begin()->second.to, held.begin()->second.content);
    }
}

} // namespace toehold::playtest
