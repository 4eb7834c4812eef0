/*
 * Starts the toehold-server program as a child process and tests it from outside. Its port is read
 * from the first line it prints, passes are announced by writing "admit" lines to it, and clients
 * then reach it over sockets on loopback addresses. Two tests crowd the server from several
 * addresses while eight players with announced passes try to get their seats, and they must keep
 * the crowd going during the whole wait. The rest check the reports on the lobby, the exit codes
 * for bad arguments and the linked libraries.
 */
#include "core/child_process.h"
#include "net/client.h"
#include "net/datagram_socket.h"
#include "net/pass_proof.h"
#include "net/server.h"
#include "support/connection_request.h"
#include "support/network_test.h"

#include <random>

namespace toehold {
namespace {

using ServerProgram = NetworkTest;
using testing::HasSubstr;
using testing::Not;

// A ceiling for waits on the child process, so that a server that hangs fails the test and doesn't
// stall it.
constexpr std::chrono::minutes patience{1};

std::filesystem::path program() { return programFolder() / "toehold-server"; }

// Call it once and before other reads, since it uses up the greeting. The text is cut at the space
// and stoi skips that space, so "listening 40123" gives 40123. Without a greeting there is no
// space to cut at, and substr throws.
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
        // Sixteen lines, twice the eight that one address can hold, alternately silent and showing
        // a wrong pass.
        for (int i = 0; i < 2 * 8; ++i) lines_.push_back(open(i % 2 == 0));
    }

    Clock::duration longestStay{}; ///< of a connection that was let in at all

    // Has to be called again and again, as lines are only answered and reopened in here.
    void poll() {
        for (Line& line : lines_) {
            while (const auto event = line.transport.poll()) {
                if (event->kind == net::Transport::Event::Kind::Connected) {
                    line.connected = Clock::now();
                    if (!line.silent) line.transport.send(net::Transport::server, RawClient::hello("squatting"));
                }
                if (event->kind != net::Transport::Event::Kind::Disconnected) continue;
                if (line.connected) longestStay = std::max(longestStay, Clock::now() - *line.connected);
                // The new line keeps the habit of the old one. Its transport replaces the one
                // being polled, so the loop over events ends here and the new one is polled next
                // time.
                line = open(line.silent);
                break;
            }
        }
    }

private:
    struct Line {
        net::Transport transport;
        bool silent;
        // Empty until the server lets the line in, so that refused attempts don't count as a stay.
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
    // Three passes for two seats: the third is for the seat that the first player gives up.
    for (const char* pass : {"one", "two", "three"}) server.writeLine(std::string("admit ") + pass);

    RawClient& first = show("one");
    EXPECT_TRUE(first.connection);
    // Without the proof of a pass that it still expects, the server doesn't even begin a connection.
    std::vector<RawClient*> strangers;
    // No pass at all, one never announced, and one already used by the first client.
    for (const char* pass : {"", "four", "one"}) strangers.push_back(&approach(port, RawClient::hello(pass)));
    exchangeFor(std::chrono::seconds(1));
    for (const RawClient* stranger : strangers) EXPECT_FALSE(stranger->connected);
    first.leave();
    ASSERT_TRUE(exchangeUntil([&] { return first.gone; }));
    EXPECT_EQ(server.readLine(patience), "left one");
    // These two fill both seats, after which the server reports that the lobby is closed.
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
    // Long enough for the server to drop silent lines and for them to come back several times
    // before the first player tries.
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
        // The squatters go on during the wait, or their lines would no longer compete with the
        // players.
        squat();
        for (net::Client& player : players) player.poll();
        return std::ranges::all_of(players, &net::Client::isStarted);
    };
    EXPECT_TRUE(exchangeUntil(seated));
    for (const auto& squatter : squatters)
        EXPECT_LT(squatter->longestStay, net::Server::helloTime + std::chrono::seconds(1));
}

TEST_F(ServerProgram, UnfinishedHandshakesFromManyAddressesKeepNoPlayerFromASeat) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    ChildProcess server(program(), {"--port=0", "--managed", "--lobby-time=600", "--empty-time=600"});
    const net::Endpoint match{.port = portOf(server)};
    constexpr std::size_t players = 8;
    for (std::size_t i = 0; i < players; ++i) server.writeLine(fmt::format("admit player{}", i));
    server.writeLine("admit spent-on-squatting");

    // Each address begins a handshake four times a second and never finishes one. All but the first can only guess
    // at a proof; the first shows a real one, as a player could who squats with his own pass.
    std::vector<std::unique_ptr<net::DatagramSocket>> flood;
    for (int i = 0; i < 32; ++i)
        flood.push_back(std::make_unique<net::DatagramSocket>(net::Endpoint{fmt::format("127.0.0.{}", 2 + i), 0}));
    // A fixed seed, so that each run sends the same sequence of guesses.
    std::mt19937 guesses(20);
    const auto renew = [&] {
        for (std::size_t i = 0; i < flood.size(); ++i)
            flood[i]->send(match,
                           connectionRequest(i == 0 ? net::proofOf("spent-on-squatting") : guesses(), guesses()));
    };

    // The players come one by one while it lasts, the first once the old server would have been full.
    const auto began = Clock::now();
    // Player 0 begins after 2 seconds and player 7 after 2 + 7 * 3.5 = 26.5, which leaves the last
    // one 3.5 seconds before the loop ends at 30.
    const auto startOf = [&](std::size_t i) { return began + 2s + i * 3500ms; };
    std::vector<net::Client> seats(players);
    std::vector<std::optional<Clock::duration>> waits(players);
    for (auto renewal = began; Clock::now() < began + 30s; exchange()) {
        if (Clock::now() >= renewal) {
            renew();
            // Moves on from the planned time and not from now, so a late round doesn't lower the
            // rate of four a second.
            renewal += 250ms;
        }
        for (std::size_t i = 0; i < players; ++i) {
            // Also starts a player again who was stopped before getting a seat. The wait is still
            // measured from the planned start, so failed attempts count towards it.
            if (seats[i].state() == net::ConnectionState::Stopped && !waits[i] && Clock::now() >= startOf(i))
                seats[i].start(match, fmt::format("player{}", i), 60);
            seats[i].poll();
            if (seats[i].isStarted() && !waits[i]) waits[i] = Clock::now() - startOf(i);
        }
    }
    for (std::size_t i = 0; i < players; ++i) {
        ASSERT_TRUE(waits[i]) << "player " << i << " has no seat";
        EXPECT_LT(*waits[i], 5s) << "player " << i;
    }
}

TEST_F(ServerProgram, ItFailsOnWhatItCannotServe) {
    // Holds its port until the test ends, so that the last case asks for one already in use.
    const net::Transport taken = net::Transport::listen({.port = 0}, 1, 1);
    // In turn: no port given, two outside the 16-bit range, more than eight seats, a scene that it
    // doesn't accept as a map, and the port taken above.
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
    // Checked first, because empty output from ldd would pass all the checks for absent names
    // below.
    ASSERT_THAT(libraries, HasSubstr("libenet"));
    for (const char* name : {"GL", "SDL", "X11", "freetype", "harfbuzz", "jpeg", "openal", "sndfile", "theora", "ogg"})
        EXPECT_THAT(libraries, Not(HasSubstr(name)));
}

} // namespace
} // namespace toehold
