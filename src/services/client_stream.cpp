#include "services/client_stream.h"

#include <poll.h>

namespace toehold::services {

using std::chrono::steady_clock;

ClientStream::~ClientStream() { ::close(socket_); }

bool ClientStream::awaitRequest() {
    deadline_ = steady_clock::now() + patience;
    if (unread_.empty() && !refill()) return false;
    deadline_ = steady_clock::now() + patience;
    allowance_ = maxRequestSize;
    return true;
}

void ClientStream::drain() {
    ::shutdown(socket_, SHUT_WR);
    while (refill()) {
    }
}

bool ClientStream::is_readable() const { return !unread_.empty() || waitFor(POLLIN, deadline_); }

bool ClientStream::is_writable() const { return waitFor(POLLOUT, steady_clock::now() + patience); }

ssize_t ClientStream::read(char* to, std::size_t size) {
    if (isOverSize() || (unread_.empty() && !refill())) return -1;
    const std::size_t count = unread_.copy(to, std::min(size, allowance_));
    unread_.remove_prefix(count);
    allowance_ -= count;
    return static_cast<ssize_t>(count);
}

ssize_t ClientStream::write(const char* from, std::size_t size) {
    return is_writable() ? ::send(socket_, from, size, MSG_NOSIGNAL | MSG_DONTWAIT) : -1;
}

bool ClientStream::waitFor(short event, Time deadline) const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
    std::array<pollfd, 2> watched{{{socket_, event, 0}, {stopSignal_, POLLIN, 0}}};
    return left > 0 && ::poll(watched.data(), watched.size(), static_cast<int>(left)) > 0 && watched[0].revents != 0;
}

bool ClientStream::refill() {
    const ssize_t count = waitFor(POLLIN, deadline_) ? ::recv(socket_, buffer_.data(), buffer_.size(), 0) : -1;
    unread_ = {buffer_.data(), static_cast<std::size_t>(std::max<ssize_t>(count, 0))};
    return count > 0;
}

} // namespace toehold::services
