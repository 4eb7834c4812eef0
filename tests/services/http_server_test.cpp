#include "services_test.h"

#include <poll.h>

namespace toehold::services {
namespace {

/// A client that sends whatever it likes.
class RawConnection {
public:
    RawConnection(int port, const std::string& text) {
        const sockaddr_in address{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::send(socket_, text.data(), text.size(), MSG_NOSIGNAL);
    }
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

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
};

class Http : public testing::Test {
protected:
    Instance instance{"sqlite::memory:", systemClock()};
    int port = instance.server.port();
};

TEST_F(Http, StalledClientsHoldUpNobody) {
    std::list<RawConnection> stalled;
    for (int i = 0; i < 100; ++i)
        stalled.emplace_back(port,
                             i % 2 ? "GET /hea" : "PUT /v1/documents/users2/a HTTP/1.1\r\nContent-Length: 9\r\n\r\n{");
    EXPECT_EQ(ServicesClient(port).send("GET", "/health").status, 200);
    EXPECT_FALSE(stalled.back().isAnswered()) << "the answer came only once the stalled clients had timed out";
}

TEST_F(Http, ARequestIsLimitedHoweverItIsSent) {
    const auto repeated = [](const std::string& piece, int times) {
        std::string text;
        while (times-- > 0) text += piece;
        return text;
    };
    const std::string post = "POST /v1/sessions HTTP/1.1\r\n";
    EXPECT_EQ(RawConnection(port, post + repeated("A: b\r\n", 20'000)).status(), "413");
    EXPECT_EQ(
        RawConnection(port, post + "Transfer-Encoding: chunked\r\n\r\n" + repeated("4\r\nabcd\r\n", 20'000)).status(),
        "413");
    EXPECT_EQ(RawConnection(port, "\x16\x03\x01 nonsense\r\n\r\n").status(), "400");
    EXPECT_EQ(RawConnection(port, "GET /health HTTP/1.1\r\nRange: bytes=900-\r\n\r\n").status(), "200");
    EXPECT_EQ(RawConnection(port, "GET /" + std::string(8000, 'a') + " HTTP/1.1\r\n\r\n").status(), "404");
}

TEST_F(Http, APortThatIsTakenIsAnError) {
    EXPECT_THROW(HttpServer(instance.api, "127.0.0.1", port), std::runtime_error);
}

} // namespace
} // namespace toehold::services
