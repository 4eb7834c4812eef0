#pragma once

#include "services/peer_limits.h"
#include "services/request_framing.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace toehold::services {

/// Holds every connection of a listening socket on one thread while it sends its next request, and hands each whole
/// request to a pool of threads. So a connection costs a thread only while its request is answered, however many others
/// wait silent, and an address's share of connections is taken as a connection is accepted.
class ConnectionLoop {
public:
    using Time = std::chrono::steady_clock::time_point;

    struct Connection {
        int socket;
        PeerLimits::Seat seat;
        std::string input;    ///< received and not yet answered
        Framing request = {}; ///< of what leads `input`
        Time deadline = {};
        bool draining = false; ///< answered for the last time: what still comes is read and dropped
        bool hungUp = false;   ///< the client sends no more

        Connection(int socket, PeerLimits::Seat seat) : socket(socket), seat(std::move(seat)) {}
        Connection(const Connection&) = delete;
        ~Connection();
    };

    enum class After { KeepOpen, Drain, Close };
    /// Answers the request that leads the connection's input, on any thread, and takes it out of the input. Its waits
    /// end when `stopSignal` becomes readable.
    using Serve = std::function<After(Connection&, int stopSignal)>;

    /// Starts at once. `listening` stays the caller's.
    ConnectionLoop(int listening, PeerLimits& limits, Serve serve);
    ~ConnectionLoop();

private:
    using Owned = std::unique_ptr<Connection>;

    void run();
    void acceptAll(Time now);
    void receive(Connection& connection, Time now);
    /// After an answer: answers at once what has come whole meanwhile, or waits for more.
    void comeBack(Owned connection, Time now);
    /// Hands a request that has come whole, or can't be read, to a thread of the pool.
    void answer(Owned connection);
    void closeOverdue(Time now);
    void work();
    void giveBack(Owned connection);

    const int listening_;
    PeerLimits& limits_;
    const Serve serve_;
    const int epoll_, stopSignal_, returned_;
    std::map<int, Owned> waiting_; ///< by socket; touched by the loop's thread only
    Time acceptAgainAt_{};         ///< after running out of descriptors

    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::deque<Owned> work_, givenBack_;
    std::vector<std::thread> workers_;
    std::size_t idleWorkers_ = 0;
    bool stopping_ = false;

    std::thread loop_;
};

} // namespace toehold::services
