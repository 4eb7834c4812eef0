/*
 * One thread waits in epoll for new connections, input, returned connections and the stop signal,
 * while a growing pool of workers answers requests. A connection has one owner at a time: it moves
 * from waiting_ through work_ to a worker, then through givenBack_ back to the loop, or it is
 * closed on the way. The mutex guards the two queues and the pool's state, and waiting_ needs no
 * lock because the loop's thread alone uses it until that thread has been joined. Two eventfds
 * wake the loop, one for returns and one for stopping.
 */
#include "services/connection_loop.h"

#include "core/log.h"
#include "services/client_stream.h"

#include <arpa/inet.h>
#include <array>
#include <netinet/tcp.h>
#include <span>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace toehold::services {

namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;

/// Only an answer holds a thread for long, a download to a reader who keeps up with the minimum rate; past this many at
/// once, requests wait their turn.
constexpr std::size_t maxWorkers = 900;
constexpr auto sweepInterval = 250ms;
constexpr auto pauseWhenOutOfDescriptors = 100ms;

/// Empty when it can't be told.
std::string peerAddressOf(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    char text[INET6_ADDRSTRLEN] = "";
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return text;
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

/// Tells without reading the request again, when it can: a request trickled in byte by byte is read once.
bool isStillIncomplete(const Framing& request, std::string_view input, std::size_t before) {
    // Input past the limit is no longer worth waiting on, so frameOf gets to judge it.
    if (request.kind != Framing::Kind::Incomplete || input.size() > ClientStream::maxRequestSize) return false;
    // Once the whole size is known, comparing lengths is enough.
    if (request.size > 0) return input.size() < request.size;
    // The end of the head may be split between two reads, so the search steps back two bytes: with
    // 100 bytes there before, it starts at 98.
    return input.find("\n\r\n", before < 2 ? 0 : before - 2) == std::string_view::npos; // the head goes on
}

void watch(int epoll, int descriptor) {
    epoll_event event{.events = EPOLLIN, .data = {.fd = descriptor}};
    epoll_ctl(epoll, EPOLL_CTL_ADD, descriptor, &event);
}

} // namespace

// Closing also takes the socket out of the epoll set, so dropping a connection from waiting_ needs
// no other step.
ConnectionLoop::Connection::~Connection() { ::close(socket); }

ConnectionLoop::ConnectionLoop(int listening, PeerLimits& limits, Serve serve)
    : listening_(listening), limits_(limits), serve_(std::move(serve)), epoll_(epoll_create1(EPOLL_CLOEXEC)),
      stopSignal_(eventfd(0, EFD_CLOEXEC)), returned_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    for (const int descriptor : {listening_, stopSignal_, returned_}) watch(epoll_, descriptor);
    // Started last, since run() uses the members set up above.
    loop_ = std::thread([this] { run(); });
}

ConnectionLoop::~ConnectionLoop() {
    // Nobody reads this eventfd, so it stays readable and ends the loop and every wait on it in a
    // running answer.
    eventfd_write(stopSignal_, 1);
    // Joined before the workers, because the loop is what adds to workers_. After this the list no
    // longer changes.
    loop_.join();
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        work_.clear();
    }
    workArrived_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    // Holds what workers gave back after the loop's last look.
    givenBack_.clear();
    waiting_.clear();
    for (const int descriptor : {epoll_, stopSignal_, returned_}) ::close(descriptor);
}

void ConnectionLoop::run() {
    std::array<epoll_event, 256> events;
    for (Time lastSweep = steady_clock::now();;) {
        // The timeout lets the sweep and the pause below run without any event. A failed wait
        // returns -1, which counts as no events.
        const int count = epoll_wait(epoll_, events.data(), events.size(), 100);
        const Time now = steady_clock::now();
        for (const epoll_event& event : std::span(events.data(), std::max(count, 0))) {
            const int descriptor = event.data.fd;
            if (descriptor == stopSignal_) return;
            if (descriptor == listening_) acceptAll(now);
            else if (descriptor == returned_) {
                eventfd_t ignored;
                // Reset before the queue is taken. A connection given back after the swap then
                // signals anew; in the reverse order its signal could be wiped out and the
                // connection left lying.
                eventfd_read(returned_, &ignored);
                std::deque<Owned> returned;
                {
                    const std::scoped_lock lock(mutex_);
                    returned.swap(givenBack_);
                }
                for (Owned& connection : returned) comeBack(std::move(connection), now);
            } else if (const auto found = waiting_.find(descriptor); found != waiting_.end()) {
                receive(*found->second, now);
            }
        }
        if (acceptAgainAt_ != Time{} && now >= acceptAgainAt_) {
            acceptAgainAt_ = {};
            watch(epoll_, listening_);
        }
        if (now - lastSweep >= sweepInterval) {
            lastSweep = now;
            closeOverdue(now);
        }
    }
}

void ConnectionLoop::acceptAll(Time now) {
    for (;;) {
        // Accepts until a call fails, so the listening socket must be non-blocking, or the loop
        // would hang here once the queue is empty.
        const int socket = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                log::warn("the services have run out of descriptors, and accept no connection for a moment");
                // epoll would keep reporting the connections still queued, and the loop would
                // spin. run() watches the socket again after the pause.
                epoll_ctl(epoll_, EPOLL_CTL_DEL, listening_, nullptr);
                acceptAgainAt_ = now + pauseWhenOutOfDescriptors;
            }
            return;
        }
        std::optional<PeerLimits::Seat> seat = limits_.admit(peerAddressOf(socket));
        if (!seat) {
            ::close(socket);
            continue;
        }
        const int yes = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto connection = std::make_unique<Connection>(socket, std::move(*seat));
        connection->deadline = now + ClientStream::patience;
        watch(epoll_, socket);
        // The number can't be in the map already: a closed connection has left it, and one that is
        // with a worker still holds its descriptor.
        waiting_.emplace(socket, std::move(connection));
    }
}

void ConnectionLoop::receive(Connection& connection, Time now) {
    const std::size_t before = connection.input.size();
    // Reads until the socket is empty. While draining, the bytes are read but not kept.
    for (char buffer[16 * 1024];;) {
        const ssize_t count = ::recv(connection.socket, buffer, sizeof buffer, 0);
        if (count > 0 && !connection.draining) connection.input.append(buffer, static_cast<std::size_t>(count));
        if (count > 0) continue;
        if (count == 0 || errno != EAGAIN) connection.hungUp = true;
        break;
    }
    // The erase destroys `connection`, so nothing may touch it afterwards.
    if (connection.draining && connection.hungUp) return void(waiting_.erase(connection.socket));
    if (connection.draining) return;
    // Idle time before the first byte does not count against the request. Later bytes don't move
    // the deadline, so trickling gains no time.
    if (before == 0 && !connection.input.empty())
        connection.deadline = now + ClientStream::patience; // the request's own
    // After a hang-up the input is framed regardless, since a request that came whole is still
    // answered.
    if (!connection.hungUp && isStillIncomplete(connection.request, connection.input, before)) return;
    connection.request = frameOf(connection.input, ClientStream::maxRequestSize);
    if (connection.request.kind == Framing::Kind::Incomplete && !connection.hungUp) return;

    const auto found = waiting_.find(connection.socket);
    Owned owned = std::move(found->second);
    waiting_.erase(found);
    if (owned->request.kind == Framing::Kind::Incomplete) return; // and the client has hung up
    // While a worker has the connection, further input must not wake the loop. It stays in the
    // socket until comeBack() watches it again.
    epoll_ctl(epoll_, EPOLL_CTL_DEL, owned->socket, nullptr);
    answer(std::move(owned));
}

void ConnectionLoop::comeBack(Owned connection, Time now) {
    if (!connection->draining) {
        // The next request may have been received along with the last one. epoll would not report
        // it, as its bytes have already left the socket.
        connection->request = frameOf(connection->input, ClientStream::maxRequestSize);
        if (connection->request.kind != Framing::Kind::Incomplete) return answer(std::move(connection));
    }
    if (connection->hungUp) return; // closes it
    connection->deadline = now + ClientStream::patience;
    watch(epoll_, connection->socket);
    waiting_.emplace(connection->socket, std::move(connection));
}

void ConnectionLoop::answer(Owned connection) {
    {
        const std::scoped_lock lock(mutex_);
        work_.push_back(std::move(connection));
        if (idleWorkers_ == 0 && workers_.size() < maxWorkers) workers_.emplace_back([this] { work(); });
    }
    workArrived_.notify_one();
}

void ConnectionLoop::closeOverdue(Time now) {
    // Covers only waiting connections. One that is being answered is not in the map, and its pace
    // is not judged here.
    std::erase_if(waiting_, [&](const auto& entry) { return entry.second->deadline <= now; });
}

void ConnectionLoop::work() {
    // The lock is held except during the wait and while a connection is served and passed on.
    for (std::unique_lock lock(mutex_);;) {
        ++idleWorkers_;
        workArrived_.wait(lock, [&] { return stopping_ || !work_.empty(); });
        --idleWorkers_;
        if (stopping_) return;
        Owned connection = std::move(work_.front());
        work_.pop_front();
        lock.unlock();

        const After after = serve_(*connection, stopSignal_);
        if (after == After::Drain) {
            // Closing on unread input would discard the answer on its way.
            ::shutdown(connection->socket, SHUT_WR);
            connection->draining = true;
            connection->input.clear();
        }
        if (after != After::Close) giveBack(std::move(connection));
        // Closes a connection that was not given back, before the lock is taken again. After
        // giveBack() the pointer is empty and this does nothing.
        connection.reset();
        lock.lock();
    }
}

void ConnectionLoop::giveBack(Owned connection) {
    {
        const std::scoped_lock lock(mutex_);
        // The loop has ended by now and would not collect it, so it is closed here.
        if (stopping_) return;
        givenBack_.push_back(std::move(connection));
    }
    eventfd_write(returned_, 1);
}

} // namespace toehold::services
