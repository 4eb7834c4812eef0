#include "services_test.h"

#include "support/raw_connection.h"

namespace toehold::services {
namespace {

class Http : public testing::Test {
protected:
    Instance instance{"sqlite::memory:", systemClock()};
    int port = instance.server.port();
};

TEST_F(Http, StalledClientsHoldUpNobody) {
    std::list<RawConnection> stalled;
    for (int i = 0; i < 100; ++i) // from two addresses, each within its limit
        stalled.emplace_back(port,
                             i % 2 ? "GET /hea" : "PUT /v1/documents/users2/a HTTP/1.1\r\nContent-Length: 9\r\n\r\n{",
                             i < 50 ? "127.0.0.2" : "127.0.0.3");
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
