#include "services_test.h"

#include "services/client_stream.h"
#include "services/releases.h"
#include "support/raw_connection.h"
#include "support/release_archive.h"

#include <netinet/tcp.h>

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

TEST_F(Http, ARequestThatGivesItsLengthTwiceOrTwoWaysIsRefused) {
    // Each carries a second request that a proxy reading it the other way would take for its body.
    const std::string hidden = "GET /health HTTP/1.1\r\n\r\n", chunked = "0\r\n\r\n" + hidden;
    const auto lengthOf = [](const std::string& body) { return fmt::format("Content-Length: {}\r\n", body.size()); };
    const struct {
        std::string fields, body;
    } cases[] = {
        {"Content-Length: 0\r\n" + lengthOf(hidden), hidden},
        {lengthOf(hidden) + lengthOf(hidden), hidden},
        {lengthOf(chunked) + "Transfer-Encoding: chunked\r\n", chunked},
        {"transfer-encoding: chunked\r\n" + lengthOf(chunked), chunked},
        {"Transfer-Encoding: gzip, chunked\r\n", chunked},
        {"Content-Length : 0\r\n", hidden},
    };
    for (const auto& [fields, body] : cases) {
        SCOPED_TRACE(fields);
        const RawConnection connection(port, "POST /v1/challenges HTTP/1.1\r\n" + fields + "\r\n" + body);
        const std::string answer = connection.answer(std::chrono::steady_clock::now() + 20s);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 400 ")) << answer;
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << "a hidden request was answered";
    }
    const RawConnection chunks(port, "POST /v1/challenges HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked);
    EXPECT_EQ(chunks.status(), "200") << "chunks alone are read as before";
}

TEST_F(Http, ARequestSentAByteAtATimeIsAnswered) {
    const std::string requests[] = {
        "POST /v1/challenges HTTP/1.1\r\nConnection: close\r\nContent-Length: 2\r\n\r\n{}",
        "POST /v1/challenges HTTP/1.1\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n"
        "2;x=y\r\n{}\r\n0\r\n\r\n",
        "GET /health HTTP/1.1\r\n\r\nGET /health HTTP/1.1\r\nConnection: close\r\n\r\n",
    };
    for (const std::string& request : requests) {
        SCOPED_TRACE(request);
        const RawConnection connection(port, "");
        const int yes = 1;
        setsockopt(connection.descriptor(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        for (const char byte : request) {
            ASSERT_TRUE(connection.sendMore(std::string(1, byte)));
            std::this_thread::sleep_for(1ms);
        }
        const std::string answer = connection.answer(std::chrono::steady_clock::now() + 20s);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 ")) << answer;
        EXPECT_EQ(answer.find("HTTP/1.1 200 ", 1) != std::string::npos, request.starts_with("GET")) << answer;
    }
}

TEST_F(Http, AReaderWhoTakesAnAnswerTooSlowlyIsLetGo) {
    const TemporaryFolder folder;
    const KeyPair key = KeyPair::generate();
    const auto archive = packRelease(folder.path(), "1.0.0", key.publicKey(), *fromHex(randomHex(8'000'000)));
    const Release release = Releases(instance.database).publish("1.0.0", archive, key);

    // A kilobyte a second, through a small window, so that what the buffers hold on the way counts for little.
    const int reader = socket(AF_INET, SOCK_STREAM, 0);
    const int window = 16 * 1024;
    setsockopt(reader, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in address{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(connect(reader, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string request = "GET /v1/release/" + release.digest + " HTTP/1.1\r\n\r\n";
    ASSERT_EQ(send(reader, request.data(), request.size(), 0), std::ssize(request));

    const auto start = std::chrono::steady_clock::now();
    std::size_t taken = 0;
    for (char piece[1024]; std::chrono::steady_clock::now() < start + 60s; std::this_thread::sleep_for(1s)) {
        pollfd ended{reader, POLLRDHUP, 0}; // the services' hang-up, before what is still on the way is read
        if (poll(&ended, 1, 0) > 0) break;
        taken += static_cast<std::size_t>(std::max<ssize_t>(recv(reader, piece, sizeof piece, 0), 0));
    }
    const auto heldFor = std::chrono::steady_clock::now() - start;
    close(reader);
    EXPECT_LT(taken, 100'000u);
    EXPECT_LT(heldFor, ClientStream::patience + 15s) << "the answer was held open for the slow reader";
}

TEST_F(Http, APortThatIsTakenIsAnError) {
    EXPECT_THROW(HttpServer(instance.api, "127.0.0.1", port), std::runtime_error);
}

} // namespace
} // namespace toehold::services
