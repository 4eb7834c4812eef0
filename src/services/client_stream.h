#pragma once

#include <httplib.h>

#include <chrono>
#include <string_view>

namespace toehold::services {

/// What the HTTP library reads one request from, and writes its answer to. The request has arrived whole before, so
/// reading never waits. The answer must keep moving: past its first `patience`, a reader who has taken less than
/// `minimumRate` on average is let go, so that nobody holds a thread by reading slowly.
class ClientStream final : public httplib::Stream {
public:
    static constexpr std::chrono::seconds patience{10};      ///< for a whole request, and for the start of an answer
    static constexpr std::size_t maxRequestSize = 48 * 1024; ///< bytes, headers included
    static constexpr double minimumRate = 16 * 1024;         ///< bytes a second

    /// Every wait ends at once when `stopSignal`, a descriptor, becomes readable.
    ClientStream(socket_t socket, int stopSignal, std::string_view request);

    bool is_readable() const override { return !request_.empty(); }
    bool is_writable() const override;
    ssize_t read(char* to, std::size_t size) override;
    ssize_t write(const char* from, std::size_t size) override;
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_; }

private:
    using Time = std::chrono::steady_clock::time_point;

    /// When the reader falls below the rate, by what it has taken so far.
    Time deadline() const;
    bool isStopped() const;

    socket_t socket_;
    int stopSignal_;
    std::string_view request_;
    Time start_ = std::chrono::steady_clock::now();
    std::size_t written_ = 0;
};

} // namespace toehold::services
