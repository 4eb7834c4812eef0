#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace toehold {

/// A client of an HTTP server on loopback that sends whatever it likes, from a loopback address of its choice.
class RawConnection {
public:
    RawConnection(int port, const std::string& text, const char* from = "127.0.0.1") {
        sockaddr_in address{AF_INET, 0, {}};
        inet_pton(AF_INET, from, &address.sin_addr);
        if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::system_error(errno, std::generic_category());
        address = {AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::system_error(errno, std::generic_category());
        sendMore(text);
    }
    RawConnection(const RawConnection&) = delete;
    ~RawConnection() { close(socket_); }

    /// False once the server has hung up.
    bool sendMore(const std::string& text) const {
        return send(socket_, text.data(), text.size(), MSG_NOSIGNAL) == std::ssize(text);
    }

    bool isAnswered() const {
        pollfd readable{socket_, POLLIN, 0};
        return poll(&readable, 1, 0) > 0;
    }

    std::string status() const {
        std::string line(sizeof "HTTP/1.1 200" - 1, ' ');
        recv(socket_, line.data(), line.size(), MSG_WAITALL);
        return line.substr(line.size() - 3);
    }

    /// Whether the server hangs up before the deadline, whatever it sends first.
    bool endsBy(std::chrono::steady_clock::time_point deadline) const {
        for (char rest[4096];;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{socket_, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
            if (recv(socket_, rest, sizeof rest, 0) <= 0) return true;
        }
    }

    /// All that the server sends until it hangs up, or until the deadline.
    std::string answer(std::chrono::steady_clock::time_point deadline) const {
        std::string text;
        for (char rest[4096];;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{socket_, POLLIN, 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0) return text;
            const ssize_t count = recv(socket_, rest, sizeof rest, 0);
            if (count <= 0) return text;
            text.append(rest, static_cast<std::size_t>(count));
        }
    }

    int descriptor() const { return socket_; }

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
