#include "services/client_stream.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>

namespace toehold::services {

using std::chrono::steady_clock;

namespace {

using namespace std::chrono_literals;

/// A write waits no longer at once, since what the reader takes meanwhile moves its deadline.
constexpr auto recheckInterval = 1s;

} // namespace

ClientStream::ClientStream(socket_t socket, int stopSignal, std::string_view request)
    : socket_(socket), stopSignal_(stopSignal), request_(request) {}

bool ClientStream::is_writable() const { return !isStopped(); } // write() keeps the pace

ssize_t ClientStream::read(char* to, std::size_t size) {
    const std::size_t count = request_.copy(to, size);
    request_.remove_prefix(count);
    return static_cast<ssize_t>(count);
}

ssize_t ClientStream::write(const char* from, std::size_t size) {
    for (Time now = steady_clock::now(), until; (until = deadline()) > now; now = steady_clock::now()) {
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(std::min(until - now, Time::duration(recheckInterval)));
        std::array<pollfd, 2> watched{{{socket_, POLLOUT, 0}, {stopSignal_, POLLIN, 0}}};
        if (::poll(watched.data(), watched.size(), static_cast<int>(wait.count())) < 0 || watched[1].revents != 0)
            return -1;
        if (watched[0].revents == 0) continue;
        const ssize_t sent = ::send(socket_, from, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) written_ += static_cast<std::size_t>(sent);
        if (sent >= 0 || errno != EAGAIN) return sent;
    }
    // Hung up at once: a gentle close would keep the rest in the system's buffers for the slow reader.
    const linger abort{1, 0};
    setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    return -1;
}

ClientStream::Time ClientStream::deadline() const {
    int unread = 0; // what is still on the way: sent, but not yet acknowledged by the reader's side
    if (::ioctl(socket_, SIOCOUTQ, &unread) != 0) unread = 0;
    const double taken =
        static_cast<double>(written_ - std::min<std::size_t>(written_, static_cast<std::size_t>(unread)));
    return start_ + patience +
           std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(taken / minimumRate));
}

bool ClientStream::isStopped() const {
    pollfd stop{stopSignal_, POLLIN, 0};
    return ::poll(&stop, 1, 0) > 0;
}

} // namespace toehold::services
