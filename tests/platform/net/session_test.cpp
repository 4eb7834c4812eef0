/*
 * Runs a server and its clients in one process over real local sockets and checks joining,
 * broadcasts, calls, spawning, scenes and the answer to malformed or excessive traffic. The usual
 * path is to start the host, join peers, spawn a bell on the server and exchange packets until
 * each peer's copy shows the effect. Raw clients, sockets and ENet hosts stand in where a test has
 * to send what the real client would not. As nothing arrives at once, the tests wait on a
 * condition before they compare.
 */
#include "animation/animator.h"
#include "net/datagram_socket.h"
#include "net/network_animator.h"
#include "net/network_behaviour.h"
#include "net/pass_proof.h"
#include "net/pose_encoding.h"
#include "support/connection_request.h"
#include "support/network_test.h"

#include <enet/enet.h>

namespace toehold {
namespace {

using namespace net;
using testing::ElementsAre;
using testing::HasSubstr;

// The message the tests broadcast; fields() hands its one string to whatever visits it.
struct Note {
    static constexpr std::string_view wireName = "Note";
    std::string text;
    void fields(auto& field) { field(text); }
};

// A networked component with one call of each direction. The order in which the calls are declared
// gives their index on the wire, Ring 0 to Whisper 3, and tests that write raw messages count on
// it.
class Bell final : public NetworkBehaviour {
public:
    ServerCall<int> Ring{this, &Bell::ring};
    ObserversCall<std::string> Rang{this, &Bell::hear};
    // Kept for those who come to observe later, but only the last one; Rang is not kept at all.
    ObserversCall<std::string> Engrave{this, &Bell::hear, Late::GetLastCall};
    TargetCall<std::string> Whisper{this, &Bell::hear};

    // Shared by three calls, so it also shows in what order they came.
    std::vector<std::string> heard;

private:
    // Runs on the server, which adds the sender itself; a client passes only the number. The
    // answer goes out to the observers.
    void ring(Connection sender, int times) { Rang(fmt::format("{} rang {}", sender.clientId, times)); }
    void hear(const std::string& text) { heard.push_back(text); }
};
TOEHOLD_COMPONENT(Bell);

/// A server and its clients share one world here, each with copies of its own.
class Session : public NetworkTest {
protected:
    Handle<NetworkManager> host;

    // The assets have to be there before the managers and scenes that name them.
    void SetUp() override {
        addAsset("animators/walker.json", R"({"parameters": {"Speed": "float"},
            "states": {"Stand": {}, "Wave": {}}})");
        addAsset("templates/bell.json", R"({"components": {"NetworkObject": {}, "Bell": {}, "NetworkTransform": {},
            "Animator": {"controller": "walker"}, "NetworkAnimator": {}}})");
        addAsset("scenes/Tower.json",
                 R"({"objects": [{"name": "Big", "components": {"NetworkObject": {}, "Bell": {}}}]})");
        host = makeManager();
        host->startServer();
    }

    // Port 0 lets the system pick a free one, so tests can run side by side; join() asks the host
    // which it got.
    static Handle<NetworkManager> makeManager() {
        return spawn(R"({"components": {"NetworkManager": {"port": 0, "patience": 60,
            "loadableScenes": ["Tower"], "spawnableTemplates": ["bell"]}}})")
            ->get<NetworkManager>();
    }

    // Makes a new peer unless given one. Passing the host makes it a client of its own server.
    // Returns once the peer has been told who is connected, so its connection id can be used at
    // once.
    Handle<NetworkManager> join(Handle<NetworkManager> peer = makeManager()) {
        peer->startClient({.port = host->server.port()});
        EXPECT_TRUE(exchangeUntil([&] { return !peer->client.clients().empty(); }));
        return peer;
    }

    Handle<NetworkObject> spawnBell(Connection owner) {
        return host->serverObjects.spawn("bell", net::Pose{{1, 2, 3}}, owner);
    }

    // The copy appears some exchanges after the spawn, so this waits for it and fails the test if
    // it never comes.
    Handle<NetworkObject> copyOn(NetworkManager& peer, const NetworkObject& original) {
        EXPECT_TRUE(exchangeUntil([&] { return peer.clientObjects.find(original.id()) != nullptr; }));
        return peer.clientObjects.find(original.id());
    }
};

TEST_F(Session, AClientThatIsTurnedAwayIsToldWhy) {
    // An empty answer lets the client in; a text turns it away and is sent to it as the reason.
    host->server.gatekeeper = [](const std::string& pass) {
        return pass == "friend" ? std::nullopt : std::optional<std::string>("No strangers.");
    };
    const std::uint16_t port = host->server.port();
    // The pass is right here, so the version alone is the reason.
    EXPECT_THAT(knock(port, RawClient::hello("friend", protocolVersion + 1)).refusal.value(), HasSubstr("version"));
    // Anything but a hello as the first message is refused as well.
    EXPECT_TRUE(knock(port, broadcastMessage(Note{"let me in"})).refusal);

    const auto stranger = makeManager();
    stranger->startClient({.port = port}, "foe");
    ASSERT_TRUE(exchangeUntil([&] { return stranger->client.state() == ConnectionState::Stopped; }));
    EXPECT_EQ(stranger->client.refusal(), "No strangers.");
    EXPECT_TRUE(host->server.clients().empty());
    EXPECT_TRUE(knock(port, RawClient::hello("friend")).connection);
}

TEST_F(Session, BroadcastsGoBothWaysAndEveryoneKnowsWhoIsThere) {
    const auto first = join(), second = join();
    // The answer carries the id the server knows the sender by, which the note itself does not
    // contain.
    host->server.handlers.on<Note>(host.get(), [](NetworkManager* self, Connection sender, const Note& note) {
        self->server.broadcast(Note{fmt::format("{}: {}", sender.clientId, note.text)});
    });
    std::vector<std::string> heard;
    // Both peers write to the same list, so two entries mean that the sender got its own words
    // back too.
    for (NetworkManager* peer : {first.get(), second.get()})
        peer->client.handlers.on<Note>(peer, [&](NetworkManager*, const Note& note) { heard.push_back(note.text); });

    second->client.broadcast(Note{"hello"});
    ASSERT_TRUE(exchangeUntil([&] { return heard.size() == 2; }));
    EXPECT_THAT(heard, ElementsAre("1: hello", "1: hello"));
    EXPECT_THAT(first->client.clients(), ElementsAre(Connection{0}, Connection{1}));

    second->object().destroy();
    EXPECT_TRUE(exchangeUntil([&] { return first->client.clients().size() == 1; }));
}

TEST_F(Session, CallsKeepToOwnershipAndALateObserverGetsOnlyTheLastBufferedOne) {
    const auto owner = join(), other = join();
    RawClient& forger = knock(host->server.port());
    const auto original = spawnBell(owner->client.connection());
    const auto owned = copyOn(*owner, *original)->get<Bell>(), watched = copyOn(*other, *original)->get<Bell>();

    const log::Recorder log;
    // This peer does not own the bell, and no client may call the observers: both calls stop here
    // with a line in the log.
    watched->Ring(9);
    watched->Rang("not a server");
    EXPECT_EQ(log.count("is not sent"), 2);
    // Ring with the number 8, written by hand to get past the check on the client. The server must
    // drop it, as the forger does not own the bell.
    forger.sendValues(Message::Call, original->id(), std::uint8_t{0}, std::uint8_t{0}, 8);
    forger.leave();
    // Waits for the forger to be gone, so that its ring, if let through, would stand ahead of the
    // owner's in the lists below.
    ASSERT_TRUE(exchangeUntil([&] { return forger.gone; }));

    owned->Ring(3);
    ASSERT_TRUE(exchangeUntil([&] { return !watched->heard.empty(); }));
    const auto bell = original->get<Bell>();
    bell->Whisper(owner->client.connection(), "psst");
    bell->Engrave("old");
    bell->Engrave("new");
    // Joins after both engravings, so it gets the last one and neither the ring nor the whisper.
    const auto late = copyOn(*join(), *original)->get<Bell>();
    ASSERT_TRUE(
        exchangeUntil([&] { return owned->heard.size() >= 4 && watched->heard.size() >= 3 && late->heard.size(); }));
    EXPECT_THAT(owned->heard, ElementsAre("0 rang 3", "psst", "old", "new"));
    EXPECT_THAT(watched->heard, ElementsAre("0 rang 3", "old", "new"));
    EXPECT_THAT(late->heard, ElementsAre("new"));

    owner->client.stop();
    // The handles turn false once their objects are destroyed, on the server as on both clients.
    EXPECT_TRUE(exchangeUntil([&] { return !original && !owned && !watched; })) << "an object goes with its owner";
}

TEST_F(Session, CopiesFollowThePoseAndTheAnimationOfWhoeverHasAuthority) {
    const auto owner = join(), other = join();
    // First a client owns the bell, then nobody does and the server leads. In the first round the
    // pose has to travel through the server, which is why the original is compared too.
    for (const Connection ownedBy : {owner->client.connection(), Connection{}}) {
        const auto original = spawnBell(ownedBy);
        Object& leader = ownedBy ? copyOn(*owner, *original)->object() : original->object();
        Object& follower = copyOn(*other, *original)->object();
        // The pose comes with the spawn, before any update of the transform.
        EXPECT_EQ(follower.position(), Vec3(1, 2, 3));

        leader.setPose({2, 2, 3}, fromYaw(70));
        leader.get<Animator>()->setFloat("Speed", 4.2f);
        leader.get<Animator>()->crossFade("Wave", 0.1f);
        const auto animator = follower.get<Animator>();
        ASSERT_TRUE(exchangeUntil([&] {
            return follower.position() == leader.position() && original->object().position() == leader.position() &&
                   animator->currentState().isName("Wave");
        }));
        EXPECT_LT(angleBetween(follower.rotation(), fromYaw(70)), 0.1f);
        EXPECT_NEAR(animator->getFloat("Speed"), 4.2f, 0.02f);
    }
}

TEST_F(Session, ASceneIsLoadedEverywhereAndItsObjectsAreShownOnlyToThoseWhoHaveIt) {
    // The host is server and client at once and shares one bell between the two, so a single one
    // is found further down.
    join(host);
    // A client that answers nothing by itself, so it is told to load the scene but does not report
    // having done so.
    RawClient& slow = knock(host->server.port());
    host->serverObjects.loadScene("Tower");
    ASSERT_TRUE(exchangeUntil([&] { return host->server.clients().at(host->client.connection()).sceneLoaded; }));
    const auto bell = world().find<Bell>();
    bell->Rang("noon");
    ASSERT_TRUE(exchangeUntil([&] { return !bell->heard.empty() && !slow.received(Message::LoadScene).empty(); }));
    EXPECT_EQ(world().findAll<Bell>().size(), 1u);
    EXPECT_TRUE(slow.received(Message::Spawn).empty());

    // Only this report makes the server show the scene's objects.
    slow.sendValues(Message::SceneLoaded, std::string("Tower"));
    ASSERT_TRUE(exchangeUntil([&] { return slow.received(Message::Spawn).size() == 1; }));
    // The bell rang before this client could see it, and such a call is not kept for later.
    EXPECT_TRUE(slow.received(Message::Call).empty());
}

TEST_F(Session, ABadMessageCostsItsSenderTheConnectionAndNobodyElse) {
    const auto bystander = join();
    host->server.handlers.on<Note>(host.get(), [](NetworkManager*, Connection, const Note&) {});
    // Builds a state message whose pose has the given x. The length goes in front of the body, so
    // the body is written first.
    const auto state = [](ObjectId id, float x) {
        Writer body;
        body(std::uint16_t{1});
        writePose(body, {{x, 0, 0}, noRotation});
        body(0, std::uint8_t{0}, 0, 0);
        return Writer()(Message::States, id, static_cast<int>(body.bytes().size()), body.bytes()).bytes();
    };
    // Builds a call by hand: object, behaviour, index of the call and then whatever arguments,
    // fitting or not.
    const auto call = [](ObjectId id, std::uint8_t behaviour, std::uint8_t index, const auto&... arguments) {
        return Writer()(Message::Call, id, behaviour, index, arguments...).bytes();
    };
    // Pairs the reason expected with a message that earns it. They are functions because the id is
    // known only after the spawn. Ring takes one number, so none is too short and two are too
    // long; behaviour 9 does not exist, call 4 is one past Whisper, and call 1 is Rang, which goes
    // from server to clients.
    const std::pair<const char*, std::function<Bytes(ObjectId)>> cases[] = {
        {"cut short", [](ObjectId) { return Bytes{}; }},
        {"cut short", [&](ObjectId id) { return call(id, 0, 0); }},
        {"too long", [&](ObjectId id) { return call(id, 0, 0, 1, 2); }},
        {"too long", [](ObjectId) { return broadcastMessage(Note{std::string(2000, 'x')}); }},
        {"UTF-8", [](ObjectId) { return broadcastMessage(Note{"\xFF"}); }},
        {"no such message", [](ObjectId id) { return Writer()(Message::Despawn, id).bytes(); }},
        {"no behaviour", [&](ObjectId id) { return call(id, 9, 0, 1); }},
        {"no such call", [&](ObjectId id) { return call(id, 0, 4, 1); }},
        {"wrong way", [&](ObjectId id) { return call(id, 0, 1, std::string("hi")); }},
        {"not finite", [&](ObjectId id) { return state(id, NAN); }},
        {"outside the world", [&](ObjectId id) { return state(id, 1e30f); }},
    };
    for (const auto& [reason, message] : cases) {
        RawClient& rogue = knock(host->server.port());
        // The rogue owns the bell it writes about, so a lack of ownership cannot be why it is
        // thrown out.
        rogue.send(message(spawnBell(rogue.connection)->id()));
        ASSERT_TRUE(exchangeUntil([&] { return rogue.gone; })) << reason;
        EXPECT_THAT(rogue.refusal.value(), HasSubstr(reason));
    }

    RawClient& flooder = knock(host->server.port());
    for (int i = 0; i < 500; ++i) flooder.sendValues(Message::Broadcast, std::uint16_t{0x1234});
    ASSERT_TRUE(exchangeUntil([&] { return flooder.gone; }));
    EXPECT_EQ(flooder.refusal, "too many messages") << "an unknown key alone is merely dropped";
    // The bystander is still connected and the only one left.
    EXPECT_TRUE(exchangeUntil([&] { return bystander->client.clients().size() == 1; }));
}

TEST_F(Session, StrayDatagramsOfAnySizeHoldNobodyUp) {
    const auto bystander = join();
    bool heard = false;
    host->server.handlers.on<Note>(host.get(), [&](NetworkManager*, Connection, const Note&) { heard = true; });
    DatagramSocket stranger({.port = 0});
    constexpr int strays = 150;
    // Every fifteenth datagram has 5000 bytes, ten in all, and the rest are empty.
    for (int i = 0; i < strays; ++i) stranger.send({.port = host->server.port()}, std::string(i % 15 ? 0 : 5000, 'x'));

    bystander->client.broadcast(Note{"still here"});
    // Half as many exchanges as strays: if each stray cost one, the note would not get through in
    // time.
    exchange(strays / 2);
    EXPECT_TRUE(heard) << "a stray datagram must not use up a frame";
}

TEST_F(Session, OneAddressCannotTakeEverySlotNorMoreThanItIsAllowed) {
    // Opens the given number of connections from one address and returns how many the server
    // accepted. They last until the function returns.
    const auto connections = [&](std::size_t tries, const std::string& from) {
        std::vector<Transport> squatters;
        for (std::size_t i = 0; i < tries; ++i)
            squatters.push_back(Transport::connect({.port = host->server.port()}, 60, from));
        std::size_t connected = 0;
        // Adds the new events to the sum so far, so it may be called again and again.
        const auto count = [&] {
            for (Transport& squatter : squatters)
                while (const auto event = squatter.poll())
                    connected += event->kind == Transport::Event::Kind::Connected;
            return connected;
        };
        EXPECT_TRUE(exchangeUntil([&] { return count() >= tries / 2; }));
        // Some more exchanges, so that a connection beyond the limit would have time to show.
        exchange(20);
        return count();
    };
    EXPECT_EQ(connections(Server::peerSlots, "127.0.0.1"), Server::peerSlots / 2);
    host->server.limitEachAddress(3);
    // From another address, so that the connections made above do not count towards this limit.
    EXPECT_EQ(connections(6, "127.0.0.2"), 3u);
}

TEST_F(Session, APeerWithoutAPassIsDroppedSoonAndAnAddressThatKeepsFailingMustWait) {
    host->server.gatekeeper = [](const std::string& pass) {
        return pass == "friend" ? std::nullopt : std::optional<std::string>("No strangers.");
    };
    const std::uint16_t port = host->server.port();
    using Clock = std::chrono::steady_clock;
    // Connects but never says hello.
    Transport silent = Transport::connect({.port = port}, 60, "127.0.0.2");
    const auto connectedAt = Clock::now();
    bool dropped = false;
    ASSERT_TRUE(exchangeUntil([&] {
        while (const auto event = silent.poll()) dropped |= event->kind == Transport::Event::Kind::Disconnected;
        return dropped;
    }));
    EXPECT_LT(Clock::now() - connectedAt, Server::helloTime + std::chrono::milliseconds(500));

    // Five wrong passes in a row from one address, each still answered with the reason.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(knock(port, RawClient::hello("foe"), "127.0.0.3").refusal, "No strangers.");
    // The pass is right this time, but the address has to wait out its failures first.
    RawClient& waiting = knock(port, RawClient::hello("friend"), "127.0.0.3");
    EXPECT_TRUE(waiting.gone && !waiting.connection && !waiting.refusal) << "it is dropped before it can say a word";
    EXPECT_TRUE(knock(port, RawClient::hello("friend")).connection) << "other addresses are let in all the while";
    exchange(1);
    // The wait runs by the clock, not by frames, so the test has to sleep through it.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_TRUE(knock(port, RawClient::hello("friend"), "127.0.0.3").connection);
}

TEST_F(Session, OnlyAnExpectedProofBeginsAConnectionOneAtATimeAndAHandshakeLeftUnfinishedIsLetGoSoon) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    // Screens the very first packet, before there is a connection that a pass could be sent over.
    host->server.screenConnections([](std::uint32_t proof) { return proof == proofOf("friend"); });
    const Endpoint server{.port = host->server.port()};
    // Three addresses, so that the server can tell apart those who show the same proof.
    DatagramSocket stranger({"127.0.0.2", 0}), squatter({"127.0.0.3", 0}), latecomer({"127.0.0.4", 0});
    const auto answered = [](DatagramSocket& socket) { return socket.receive(0s).has_value(); };

    // Both requests are written by hand, and nobody here finishes the handshake that an answer
    // begins.
    stranger.send(server, connectionRequest(proofOf("foe"), 1));
    squatter.send(server, connectionRequest(proofOf("friend"), 2));
    const auto begun = Clock::now();
    bool verified = false;
    ASSERT_TRUE(exchangeUntil([&] { return verified |= answered(squatter); }));
    // The same proof from elsewhere is ignored for as long as the squatter's handshake is kept.
    std::optional<Clock::duration> waited;
    // Keeps asking until the slot is free again; the 4 s only stop a test that would otherwise
    // never end.
    while (!waited && Clock::now() - begun < 4s) {
        latecomer.send(server, connectionRequest(proofOf("friend"), 3));
        exchangeFor(20ms);
        if (answered(latecomer)) waited = Clock::now() - begun;
    }
    ASSERT_TRUE(waited) << "the squatter still holds its slot";
    // No sooner than the handshake time, or a slow but honest client would lose its slot.
    EXPECT_GE(*waited, Transport::handshakeTime);
    EXPECT_LT(*waited, 2s);
    // Checked last, so that an answer has had the whole test to arrive.
    EXPECT_FALSE(answered(stranger)) << "a request without the proof gets no answer at all";
}

TEST_F(Session, APeerThatPilesUpPacketsBeforeTheirTurnIsNoLongerHeard) {
    // A bare ENet host, as the game's own transport offers no way to misnumber packets. The
    // pointer destroys it when the test ends, however it ends.
    const std::unique_ptr<ENetHost, void (*)(ENetHost*)> rogue(enet_host_create(nullptr, 1, 2, 0, 0),
                                                               enet_host_destroy);
    ENetAddress address{.host = 0, .port = host->server.port()};
    enet_address_set_host_ip(&address, "127.0.0.1");
    ENetPeer* line = enet_host_connect(rogue.get(), &address, 2, 0);
    ENetEvent event;
    ASSERT_TRUE(exchangeUntil(
        [&] { return enet_host_service(rogue.get(), &event, 0) >= 0 && line->state == ENET_PEER_STATE_CONNECTED; }));
    join();

    line->channels[1].outgoingReliableSequenceNumber = 5; // so they all wait for packets that never come
    // Without a flag these are unreliable packets, which ENet holds back until the reliable one
    // they are numbered after has come. Here that is the fifth, and none was sent.
    for (int i = 0; i < 100; ++i) enet_peer_send(line, 1, enet_packet_create(nullptr, 0, 0));
    enet_host_flush(rogue.get());
    const Bytes hello = RawClient::hello();
    // A proper hello on the other channel, where nothing is held back, so it would be accepted if
    // the server still listened.
    enet_peer_send(line, 0, enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(rogue.get());
    join();
    // The two that joined, one before the pile-up and one after it, but not the rogue.
    EXPECT_EQ(host->server.clients().size(), 2u);
}

TEST_F(Session, AClientLeavesAServerThatNamesFilesOfItsOwnChoosing) {
    // A spawn written by hand whose template name climbs out of its folder; the managers here list
    // only "bell" as spawnable.
    Writer spawnAnything;
    spawnAnything(Message::Spawn, ObjectId{1}, Connection{}, true, std::string("../scenes/Tower"));
    writePose(spawnAnything, {});
    for (const Writer& message : {spawnAnything, Writer()(Message::LoadScene, std::string("../../secret"))}) {
        // A new client for each message, as the one before has left.
        const auto peer = join();
        // Sent as raw bytes, past the server's own functions for spawning and loading.
        host->server.send(peer->client.connection(), message.bytes());
        EXPECT_TRUE(exchangeUntil([&] { return peer->client.state() == ConnectionState::Stopped; }));
    }
}

} // namespace
} // namespace toehold
