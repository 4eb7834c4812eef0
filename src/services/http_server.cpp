#include "services/http_server.h"

#include "core/log.h"
#include "services/api.h"
#include "services/client_stream.h"

#include <arpa/inet.h>
#include <future>
#include <list>
#include <sys/eventfd.h>

namespace toehold::services {

namespace {

/// A stalled client holds only its own thread. At the limit, new connections wait for one to end.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> serve) override {
        using namespace std::chrono_literals;
        const auto isDone = [](const auto& thread) { return thread.wait_for(0s) == std::future_status::ready; };
        for (threads_.remove_if(isDone); threads_.size() >= maxConnections; threads_.remove_if(isDone))
            threads_.front().wait_for(5ms);
        threads_.push_back(std::async(std::launch::async, std::move(serve)));
    }

    void shutdown() override { threads_.clear(); }

private:
    static constexpr std::size_t maxConnections = 900; // under the usual limit of 1024 open files

    std::list<std::future<void>> threads_;
};

void send(Api::Response response, httplib::Response& out) {
    out.status = static_cast<int>(response.status);
    if (!response.file) return out.set_content(response.json, "application/json");
    out.set_content_provider(
        static_cast<std::size_t>(response.fileSize), "application/octet-stream",
        [read = std::move(response.file)](std::size_t start, std::size_t, httplib::DataSink& sink) {
            const std::string piece = read(static_cast<std::int64_t>(start));
            return !piece.empty() && sink.write(piece.data(), piece.size());
        });
}

/// Empty when it can't be told.
std::string peerAddressOf(socket_t socket) {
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

std::string tokenOf(const httplib::Request& request) {
    constexpr std::string_view scheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    return header.starts_with(scheme) ? header.substr(scheme.size()) : "";
}

/// Turns off what the API has no use for: ranges, forms, and compression (a small body can unpack to gigabytes).
void simplify(httplib::Request& request) {
    request.ranges.clear();
    for (const char* header : {"Accept-Encoding", "Content-Encoding", "Content-Type"}) request.headers.erase(header);
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
        request.set_header("Content-Length", "0");
}

} // namespace

class HttpServer::Listener final : public httplib::Server {
public:
    Listener(Api& api, const std::string& host, int wantedPort, const PeerLimits::Settings& limits) : limits_(limits) {
        new_task_queue = [] { return new ThreadPerConnection; };
        set_tcp_nodelay(true);
        set_socket_options([](socket_t socket) { // the library's default would let two instances share a port
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        const auto handler = [&api](const httplib::Request& request, httplib::Response& response) {
            if (!current_.seat->mayRequest()) {
                response.set_header("Retry-After", "1");
                return send(Api::refusal(Status::TooManyRequests, "too many requests; try again later"), response);
            }
            send(api.answer(
                     {request.method, request.path, tokenOf(request), request.body, request.get_param_value("stamp")}),
                 response);
        };
        Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
        set_error_handler([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return;
            // The library refused this one, so the connection may be in the middle of a request.
            current_.outOfStep = true;
            send(current_.stream->isOverSize() ? Api::refusal(Status::TooLarge, "the request is too large")
                                               : Api::refusal(Status::BadRequest, "the request cannot be read"),
                 response);
        });

        port = wantedPort == 0 ? bind_to_any_port(host) : bind_to_port(host, wantedPort) ? wantedPort : -1;
        if (port < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, wantedPort));
        ::listen(svr_sock_, SOMAXCONN); // the library was built with a backlog of five
        stopSignal_ = eventfd(0, EFD_CLOEXEC);
        accepting_ = std::async(std::launch::async, [this] { listen_after_bind(); });
    }

    ~Listener() override {
        eventfd_write(stopSignal_, 1);
        // A stop before the thread has begun to accept would be missed.
        while (!is_running() && accepting_.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        stop();
        accepting_.wait();
        ::close(stopSignal_);
    }

    int port = 0;

private:
    /// The connection that this thread serves; the library's error handler is told nothing about it.
    struct Connection {
        ClientStream* stream;
        PeerLimits::Seat* seat;
        bool outOfStep;
    };
    static inline thread_local Connection current_{};

    bool process_and_close_socket(socket_t socket) override {
        ClientStream stream(socket, stopSignal_);
        std::optional<PeerLimits::Seat> seat = limits_.admit(peerAddressOf(socket));
        if (!seat) return true; // the stream hangs up
        current_ = {&stream, &*seat, false};
        try {
            bool closing = false;
            while (!closing && !current_.outOfStep && svr_sock_ != INVALID_SOCKET && stream.awaitRequest() &&
                   process_request(stream, false, closing, simplify)) {
            }
        } catch (const std::exception& error) {
            log::error("a connection failed: {}", error.what());
        }
        if (current_.outOfStep) stream.drain();
        return true;
    }

    PeerLimits limits_;
    int stopSignal_ = -1;
    std::future<void> accepting_;
};

HttpServer::HttpServer(Api& api, const std::string& host, int port, const PeerLimits::Settings& limits)
    : listener_(std::make_unique<Listener>(api, host, port, limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::port() const { return listener_->port; }

} // namespace toehold::services
