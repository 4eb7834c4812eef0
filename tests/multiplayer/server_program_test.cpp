#include "core/child_process.h"
#include "net/client.h"
#include "net/server.h"
#include "support/network_test.h"

namespace toehold {
namespace {

using ServerProgram = NetworkTest;
using testing::HasSubstr;
using testing::Not;

constexpr std::chrono::minutes patience{1};

std::filesystem::path program() { return programFolder() / "toehold-server"; }

std::uint16_t portOf(ChildProcess& server) {
    const std::string greeting = server.readLine(patience).value_or("");
    EXPECT_THAT(greeting, testing::StartsWith("listening "));
    return static_cast<std::uint16_t>(std::stoi(greeting.substr(greeting.find(' '))));
}

/// From one address, as many connections as it can get, again and again; each says nothing, or shows a wrong pass.
class Squatter {
public:
    using Clock = std::chrono::steady_clock;

    Squatter(std::uint16_t port, std::string address) : port_(port), address_(std::move(address)) {
        for (int i = 0; i < 2 * 8; ++i) lines_.push_back(open(i % 2 == 0));
    }

    Clock::duration longestStay{}; ///< of a connection that was let in at all

    void poll() {
        for (Line& line : lines_) {
            while (const auto event = line.transport.poll()) {
                if (event->kind == net::Transport::Event::Kind::Connected) {
                    line.connected = Clock::now();
                    if (!line.silent) line.transport.send(net::Transport::server, RawClient::hello("squatting"));
                }
                if (event->kind != net::Transport::Event::Kind::Disconnected) continue;
                if (line.connected) longestStay = std::max(longestStay, Clock::now() - *line.connected);
                line = open(line.silent);
                break;
            }
        }
    }

private:
    struct Line {
        net::Transport transport;
        bool silent;
        std::optional<Clock::time_point> connected;
    };

    Line open(bool silent) { return {net::Transport::connect({.port = port_}, 60, address_), silent, {}}; }

    std::uint16_t port_;
    std::string address_;
    std::vector<Line> lines_;
};

TEST_F(ServerProgram, AManagedServerAdmitsEachAnnouncedPassOnceAndReportsOnItsLobby) {
    ChildProcess server(program(), {"--port=0", "--managed", "--seats=2", "--lobby-time=600", "--empty-time=600"});
    const std::uint16_t port = portOf(server);
    const auto show = [&](const char* pass) -> RawClient& { return knock(port, RawClient::hello(pass)); };
    for (const char* pass : {"one", "two", "three"}) server.writeLine(std::string("admit ") + pass);

    RawClient& first = show("one");
    EXPECT_TRUE(first.connection);
    for (const char* pass : {"", "four", "one"}) EXPECT_EQ(show(pass).refusal, "This match is not expecting you.");
    first.leave();
    ASSERT_TRUE(exchangeUntil([&] { return first.gone; }));
    EXPECT_EQ(server.readLine(patience), "left one");
    EXPECT_TRUE(show("two").connection && show("three").connection);
    EXPECT_EQ(server.readLine(patience), "closed");
}

TEST_F(ServerProgram, SquattersFromOtherAddressesKeepNoneOfEightPlayersFromTheirSeats) {
    ChildProcess server(program(), {"--port=0", "--managed", "--lobby-time=600", "--empty-time=600"});
    const std::uint16_t port = portOf(server);
    std::vector<std::unique_ptr<Squatter>> squatters;
    // Four, with eight connections each, would take all the server's slots.
    for (const char* address : {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"})
        squatters.push_back(std::make_unique<Squatter>(port, address));
    const auto squat = [&] {
        for (const auto& squatter : squatters) squatter->poll();
    };
    const auto until = Squatter::Clock::now() + 4 * net::Server::helloTime;
    while (Squatter::Clock::now() < until) {
        squat();
        exchange();
    }

    std::vector<net::Client> players(8);
    for (std::size_t i = 0; i < players.size(); ++i) {
        server.writeLine(fmt::format("admit player{}", i));
        players[i].start({.port = port}, fmt::format("player{}", i), 60);
    }
    const auto seated = [&] {
        squat();
        for (net::Client& player : players) player.poll();
        return std::ranges::all_of(players, &net::Client::isStarted);
    };
    EXPECT_TRUE(exchangeUntil(seated));
    for (const auto& squatter : squatters)
        EXPECT_LT(squatter->longestStay, net::Server::helloTime + std::chrono::seconds(1));
}

TEST_F(ServerProgram, ItFailsOnWhatItCannotServe) {
    const net::Transport taken = net::Transport::listen({.port = 0}, 1, 1);
    const std::vector<std::string> cases[] = {{},
                                              {"--port=70000"},
                                              {"--port=-1"},
                                              {"--port=0", "--seats=9"},
                                              {"--port=0", "--map=HomeScene"},
                                              {fmt::format("--port={}", taken.port())}};
    for (const auto& arguments : cases)
        EXPECT_THAT(ChildProcess(program(), arguments).wait(patience).value(), testing::AnyOf(1, 2));
}

TEST_F(ServerProgram, ItLinksNothingForGraphicsSoundOrVideo) {
    ChildProcess ldd("ldd", {program()});
    std::string libraries;
    while (const auto line = ldd.readLine(patience)) libraries += *line;
    ASSERT_THAT(libraries, HasSubstr("libenet"));
    for (const char* name : {"GL", "SDL", "X11", "freetype", "harfbuzz", "jpeg", "openal", "sndfile", "theora", "ogg"})
        EXPECT_THAT(libraries, Not(HasSubstr(name)));
}

} // namespace
} // namespace toehold
