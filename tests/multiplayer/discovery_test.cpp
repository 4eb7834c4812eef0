/*
 * Checks how a server makes itself known on the local network, using real datagrams on loopback.
 * One side is the NetworkDiscovery component, and the other is a bare socket in the test or a
 * second loop of the same component. Datagrams and background loops have no fixed timing, so the
 * tests repeat a step inside exchangeUntil until its effect is seen, and they count log lines with
 * a lower bound where repeats are possible.
 */
#include "input/input.h"
#include "multiplayer/network_discovery.h"
#include "multiplayer/network_discovery_hud.h"
#include "net/datagram_socket.h"
#include "support/network_test.h"

namespace toehold {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// Everything stays on loopback: the "broadcast" address is 127.0.0.1.
class Discovery : public NetworkTest {
protected:
    // Port 0 lets the system pick a free port. The temporary socket closes at the end of this
    // line, which leaves the number for the component or the test to bind.
    const net::Endpoint service{.port = net::DatagramSocket({.port = 0}).port()};
    const log::Recorder log;

    // Without a port the component uses the fixture's own. The network manager's port is 0, so
    // that starting a server takes any free one.
    Handle<NetworkDiscovery> make(bool automatic = false, std::optional<int> port = {}) {
        return spawn(fmt::format(R"({{"components": {{"NetworkManager": {{"port": 0}}, "NetworkDiscovery": {{
            "secret": "word", "port": {}, "searchTimeout": 0.5, "automatic": {},
            "localAddress": "127.0.0.1", "broadcastAddress": "127.0.0.1"}}}}}})",
                                 port.value_or(service.port), automatic))
            ->get<NetworkDiscovery>();
    }

    void strike(Key key) {
        input().press(key);
        input().release(key);
        step(2);
    }
};

TEST_F(Discovery, AStartedServerAnswersItsWordAndNothingElse) {
    const auto discovery = make(true);
    discovery->get<NetworkManager>()->startServer();
    net::DatagramSocket asker({.port = 0});
    ASSERT_TRUE(exchangeUntil([&] {
        // Near misses: a trailing space, the wrong case and no content at all. They are sent again
        // in each round, as the server may not be listening yet.
        for (const char* word : {"word ", "WORD", ""}) asker.send(service, word);
        return log.count("Received invalid request") >= 3;
    }));
    // With no waiting time this looks only at what has already come; the requests were logged as
    // refused, so a reply to them would show here.
    EXPECT_FALSE(asker.receive(0s));

    std::optional<net::DatagramSocket::Datagram> reply;
    ASSERT_TRUE(exchangeUntil([&] {
        asker.send(service, "word");
        return (reply = asker.receive(100ms)).has_value();
    }));
    EXPECT_EQ(reply->content, "\x01");
    EXPECT_EQ(reply->sender, service);

    discovery->get<NetworkManager>()->server.stop();
    EXPECT_TRUE(exchangeUntil([&] { return !discovery->IsAdvertising; }));
}

TEST_F(Discovery, ASearchTakesOnlyTheOneByteReply) {
    // Here the test plays the server, so it must take the port itself and the component must only
    // search.
    net::DatagramSocket server(service);
    const auto discovery = make();
    std::vector<net::Endpoint> found;
    discovery->ServerFoundCallback.subscribe(discovery.get(), [&](const net::Endpoint& at) { found.push_back(at); });
    discovery->SearchForServers();
    const auto replyUntil = [&](std::string_view reply, const std::function<bool()>& done) {
        return exchangeUntil([&] {
            if (const auto request = server.receive(0s)) {
                EXPECT_EQ(request->content, "word");
                server.send(request->sender, reply);
            }
            return done();
        });
    };
    ASSERT_TRUE(replyUntil("\x01\x01", [&] { return log.count("Received invalid response") >= 1; }));
    // The length is given because a literal that starts with a zero byte would otherwise be read
    // as an empty view.
    ASSERT_TRUE(replyUntil({"\0", 1}, [&] { return log.count("Received invalid response") >= 2; }));
    EXPECT_TRUE(found.empty());
    ASSERT_TRUE(replyUntil("\x01", [&] { return !found.empty(); }));
    EXPECT_EQ(found[0], service);
}

TEST_F(Discovery, APortOutOfRangeEndsEachLoopWithAnErrorAndNotTheGame) {
    // Both sides of the valid range, 1 to 65535.
    for (const int port : {0, -1, 65536}) {
        const auto discovery = make(false, port);
        discovery->AdvertiseServer();
        ASSERT_TRUE(exchangeUntil([&] { return !discovery->IsAdvertising; }));
        discovery->SearchForServers();
        ASSERT_TRUE(exchangeUntil([&] { return !discovery->IsSearching; }));
        // One error from each loop. The port is part of the line, so the three rounds do not add
        // up.
        EXPECT_EQ(log.count(fmt::format("{} is not a port number", port)), 2);
        discovery->object().destroy();
    }
}

TEST_F(Discovery, StopEndsTheLastLoopAndShutdownWaitsForBoth) {
    const auto discovery = make();
    discovery->StopSearchingOrAdvertising();
    EXPECT_EQ(log.count("Not searching or advertising."), 1);
    discovery->AdvertiseServer();
    discovery->SearchForServers();
    // The search was started last, so one call ends it alone and the advertising goes on.
    discovery->StopSearchingOrAdvertising();
    ASSERT_TRUE(exchangeUntil([&] { return !discovery->IsSearching; }));
    EXPECT_TRUE(discovery->IsAdvertising);

    discovery->SearchForServers();
    discovery->Shutdown();
    EXPECT_FALSE(discovery->IsAdvertising || discovery->IsSearching);
    // Binding throws while the port is taken, so this shows that Shutdown returned only after the
    // advertising loop had closed its socket.
    EXPECT_NO_THROW(net::DatagramSocket{service});
}

TEST_F(Discovery, TheKeysAndTheScreenWorkOnlyForDevelopers) {
    const auto discovery = make();
    const auto hud = spawn(R"({"components": {"NetworkDiscoveryHud": {}}})")->get<NetworkDiscoveryHud>();
    const auto drawsAnything = [] {
        Overlay overlay;
        OverlaySource::collect(overlay, input().screenSize);
        return !overlay.screen.indices.empty();
    };
    // The screen is still disabled here, so neither key may start a loop and nothing may be drawn.
    strike(Key::S);
    strike(Key::C);
    EXPECT_FALSE(discovery->IsAdvertising || discovery->IsSearching || drawsAnything());

    hud->setEnabled(true);
    strike(Key::S);
    strike(Key::C);
    ASSERT_TRUE(exchangeUntil([&] { return log.count("Received response") >= 3; }));
    // Three or more replies from one server leave a single entry in the list.
    EXPECT_THAT(hud->_endPoints, ElementsAre(service));
    EXPECT_TRUE(drawsAnything());

    // Counted from the far corner of the screen, so that the point is right at whatever size the
    // screen has.
    const Vec2 startButton = input().screenSize - Vec2(200, 55);
    input().touch(0, startButton);
    step(2);
    input().lift(0);
    step(2);
    EXPECT_TRUE(discovery->get<NetworkManager>()->isServer());
}

} // namespace
} // namespace toehold
