#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace toehold {

/// A client of an HTTP server on loopback that sends whatever it likes.
class RawConnection {
public:
    RawConnection(int port, const std::string& text) {
        const sockaddr_in address{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::system_error(errno, std::generic_category());
        send(socket_, text.data(), text.size(), MSG_NOSIGNAL);
    }
    RawConnection(const RawConnection&) = delete;
    ~RawConnection() { close(socket_); }

    bool isAnswered() const {
        pollfd readable{socket_, POLLIN, 0};
        return poll(&readable, 1, 0) > 0;
    }

    std::string status() const {
        std::string line(sizeof "HTTP/1.1 200" - 1, ' ');
        recv(socket_, line.data(), line.size(), MSG_WAITALL);
        return line.substr(line.size() - 3);
    }

    /// Says that nothing more will come, and waits until the server has hung up.
    void finish() const {
        shutdown(socket_, SHUT_WR);
        for (char rest[4096]; recv(socket_, rest, sizeof rest, 0) > 0;) {
        }
    }

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
};

} // namespace toehold
