/*
 * Connects the HTTP library to the API. ConnectionLoop calls serve with the bytes of a request,
 * serve shows them to the library through a ClientStream, and the library calls one handler that
 * passes the request to the API. What the handler must know of the connection travels in a
 * thread-local variable, since the library has no place for it. The value that serve returns tells
 * the loop what to do with the connection next.
 */
#include "services/http_server.h"

#include "core/log.h"
#include "services/api.h"
#include "services/client_stream.h"
#include "services/connection_loop.h"

#include <fcntl.h>

namespace toehold::services {

namespace {

// JSON is set as a whole. A file is sent in pieces, so that it need not be in memory at once.
void send(Api::Response response, httplib::Response& out) {
    out.status = static_cast<int>(response.status);
    if (!response.file) return out.set_content(response.json, "application/json");
    out.set_content_provider(
        static_cast<std::size_t>(response.fileSize), "application/octet-stream",
        [read = std::move(response.file)](std::size_t start, std::size_t, httplib::DataSink& sink) {
            // The library asks again from the offset it has reached: after a first piece of 1000
            // bytes, start is 1000. The full length has been announced by then, so an empty piece
            // returns false and ends the response as failed.
            const std::string piece = read(static_cast<std::int64_t>(start));
            return !piece.empty() && sink.write(piece.data(), piece.size());
        });
}

/// For a request that the library is not shown, because it can't be read one way only.
void refuse(ClientStream& stream, Status status, const char* reason) {
    const std::string body = Api::refusal(status, reason).json;
    const std::string text = fmt::format(
        "HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
        static_cast<int>(status), status == Status::TooLarge ? "Payload Too Large" : "Bad Request", body.size(), body);
    // One write may take only part of the text, so the rest is offered again until it is gone or
    // the client is.
    for (std::string_view rest = text; !rest.empty() && stream.is_writable();) {
        const ssize_t sent = stream.write(rest.data(), rest.size());
        if (sent <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string tokenOf(const httplib::Request& request) {
    constexpr std::string_view scheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    // "Bearer abc" gives "abc". A missing header or another scheme gives an empty token, and the
    // scheme's letter case counts.
    return header.starts_with(scheme) ? header.substr(scheme.size()) : "";
}

/// Turns off what the API has no use for: ranges, forms, and compression (a small body can unpack to gigabytes).
void simplify(httplib::Request& request) {
    request.ranges.clear();
    for (const char* header : {"Accept-Encoding", "Content-Encoding", "Content-Type"}) request.headers.erase(header);
    // With neither header there is no body, and a stated length of zero spares the library from
    // looking for one.
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
        request.set_header("Content-Length", "0");
}

} // namespace

/// The library routes and reads each request; ConnectionLoop holds the connections in between.
class HttpServer::Listener final : public httplib::Server {
public:
    // The order matters: handlers first, then the socket, and the loop last, because serve needs
    // both of the others.
    Listener(Api& api, const std::string& host, int wantedPort, const PeerLimits::Settings& limits) : limits_(limits) {
        set_socket_options([](socket_t socket) { // the library's default would let two instances share a port
            const int yes = 1;
            // Allows a restart while old connections still linger in the system.
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        const auto handler = [&api](const httplib::Request& request, httplib::Response& response) {
            // Asked before the API sees the request, so a refused one costs no work there.
            if (!current_.seat->mayRequest()) {
                response.set_header("Retry-After", "1");
                return send(Api::refusal(Status::TooManyRequests, "too many requests; try again later"), response);
            }
            send(api.answer({request.method, request.path, tokenOf(request), request.body,
                             request.get_param_value("stamp"), std::string(current_.seat->address())}),
                 response);
        };
        Get(".*", handler).Post(".*", handler).Put(".*", handler).Delete(".*", handler);
        set_error_handler([](const httplib::Request&, httplib::Response& response) {
            // The library also comes here for the API's own error answers, which already have
            // their JSON and must keep it.
            if (!response.body.empty()) return;
            // The library refused this one, so the connection may be in the middle of a request.
            current_.outOfStep = true;
            send(Api::refusal(Status::BadRequest, "the request cannot be read"), response);
        });

        // Port 0 asks the system for a free one. A failed bind becomes -1, so one test covers both
        // ways.
        port = wantedPort == 0 ? bind_to_any_port(host) : bind_to_port(host, wantedPort) ? wantedPort : -1;
        if (port < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, wantedPort));
        ::listen(svr_sock_, SOMAXCONN); // the library was built with a backlog of five
        // A waiting client can vanish before it is accepted, and accept would then block on a
        // blocking socket.
        fcntl(svr_sock_, F_SETFL, fcntl(svr_sock_, F_GETFL) | O_NONBLOCK);
        loop_ = std::make_unique<ConnectionLoop>(
            svr_sock_, limits_,
            [this](ConnectionLoop::Connection& connection, int stopSignal) { return serve(connection, stopSignal); });
    }

    ~Listener() override {
        // The loop uses the socket and calls serve on this object, so it must go before either
        // does.
        loop_.reset();
        ::close(svr_sock_);
        // The system may hand out the closed number again, so the base class must not keep it.
        svr_sock_ = INVALID_SOCKET;
    }

    int port = 0;

private:
    /// The connection that this thread serves; the library's handlers are told nothing about it.
    struct Connection {
        PeerLimits::Seat* seat;
        bool outOfStep;
    };
    // Set by serve before the library runs the handlers on the same thread, so each request finds
    // its own connection here.
    static inline thread_local Connection current_{};

    ConnectionLoop::After serve(ConnectionLoop::Connection& connection, int stopSignal) {
        using After = ConnectionLoop::After;
        const Framing request = connection.request;
        // The stream sees this request alone. With 500 bytes of input and a request of 300, the
        // other 200 stay for the next turn. The view points into the input, which must not change
        // until the library is done.
        ClientStream stream(connection.socket, stopSignal, std::string_view(connection.input).substr(0, request.size));
        if (request.kind != Framing::Kind::Whole) {
            refuse(stream, request.kind == Framing::Kind::TooLarge ? Status::TooLarge : Status::BadRequest,
                   request.reason);
            return After::Drain;
        }
        current_ = {&connection.seat, false};
        bool closing = false;
        try {
            if (!process_request(stream, false, closing, simplify)) closing = true;
        } catch (const std::exception& error) {
            log::error("a connection failed: {}", error.what());
            // The response may be half sent, so the connection cannot carry another.
            closing = true;
        }
        connection.input.erase(0, request.size);
        // outOfStep comes first because the position in the input is then unknown, whatever the
        // library said about closing.
        return current_.outOfStep ? After::Drain : closing ? After::Close : After::KeepOpen;
    }

    PeerLimits limits_;
    std::unique_ptr<ConnectionLoop> loop_;
};

HttpServer::HttpServer(Api& api, const std::string& host, int port, const PeerLimits::Settings& limits)
    : listener_(std::make_unique<Listener>(api, host, port, limits)) {}

// Defined here because deleting the Listener needs its full type.
HttpServer::~HttpServer() = default;

int HttpServer::port() const { return listener_->port; }

} // namespace toehold::services
