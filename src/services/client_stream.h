#pragma once

#include <httplib.h>

#include <array>
#include <chrono>

namespace toehold::services {

/// One client's socket. The HTTP library limits only single reads and announced bodies; this also limits each
/// request as a whole, so that neither a trickle nor endless headers or chunks can hold a thread or fill the memory.
class ClientStream final : public httplib::Stream {
public:
    static constexpr std::chrono::seconds patience{10};      ///< for a whole request, and for each write
    static constexpr std::size_t maxRequestSize = 48 * 1024; ///< bytes, headers included

    /// Every wait ends at once when `stopSignal`, a descriptor, becomes readable.
    ClientStream(socket_t socket, int stopSignal) : socket_(socket), stopSignal_(stopSignal) {}
    ~ClientStream() override;

    /// Gives the next request its time and size; false when none begins.
    bool awaitRequest();
    bool isOverSize() const { return allowance_ == 0; }
    /// Reads past what the client is still sending. Closing on unread input would discard the answer on its way.
    void drain();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* to, std::size_t size) override;
    ssize_t write(const char* from, std::size_t size) override;
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return socket_; }

private:
    using Time = std::chrono::steady_clock::time_point;

    bool waitFor(short event, Time deadline) const;
    bool refill();

    socket_t socket_;
    int stopSignal_;
    Time deadline_;
    std::size_t allowance_ = 0;
    std::array<char, 4096> buffer_;
    std::string_view unread_;
};

} // namespace toehold::services
