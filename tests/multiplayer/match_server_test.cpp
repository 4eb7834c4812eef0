/*
 * Runs a DedicatedServer inside the test process and drives it with RawClients whose messages are
 * written by hand, then checks both what the clients were sent and what the server's world holds.
 * Most tests climb the same ladder of fillLobby, awaitLoadOrder and reportLoaded; startRace climbs
 * all of it and names the racers. From there call sends a remote call, settle waits until the
 * server has dealt with it, and callsOn lists the calls a client has had. Options must be changed
 * before a server is built from them.
 */
#include "level/objects/bounce_object_script.h"
#include "multiplayer/chat_records.h"
#include "multiplayer/dedicated_server.h"
#include "multiplayer/lobby_manager.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/network_player.h"
#include "multiplayer/random_bounce_value_setter.h"
#include "multiplayer/safe_scene_loader.h"
#include "multiplayer/win_trigger_multiplayer.h"
#include "net/pose_encoding.h"
#include "net/state_batch.h"
#include "support/network_test.h"

namespace toehold {
namespace {

using namespace net;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::Field;
using Ending = MultiplayerHandler::ServerDisconnectReason;

/// The real server on the real scenes, against clients that speak the protocol by hand.
class MatchServerTest : public NetworkTest {
protected:
    static constexpr const char* map = "HarbourSprint";
    // In seconds of game time, over eleven days, which no test comes near.
    static constexpr float never = 1e6;

    // Frames race ahead of the wall clock here, so only the limit under test may be in reach.
    DedicatedServer::Options options{
        .at = {.port = 0},
        .map = map,
        .patience = 60,
        .limits = {
            .lobby = never, .announcement = 0, .loading = never, .race = never, .farewell = never, .empty = never}};
    // In joining order, which the tests also take as the client id: clients[2] is the one whose
    // connection has id 2. The pointers own nothing.
    std::vector<RawClient*> clients;

    MatchServerTest() { fps = 30; }

    RawClient& join(const std::string& from = {}) {
        return knock(NetworkManager::instance->server.port(), RawClient::hello(), from);
    }

    // The server object is gone when this returns while the tests play on, so what it sets up has
    // to live in the world. There are as many seats as joiners, so the last one fills the lobby
    // and sets off the countdown, though the lobby limit is out of reach.
    void fillLobby(int count) {
        options.seats = count;
        DedicatedServer server(options);
        for (int i = 0; i < count; ++i) clients.push_back(&join());
    }

    void awaitLoadOrder() {
        ASSERT_TRUE(exchangeUntil([&] { return !clients.back()->received(Message::LoadScene).empty(); }));
    }

    // Writes the object's id, a zero byte, the call's index and then the arguments. Each argument
    // is encoded by its C++ type, hence the int{...} and "Bo"s forms at the callers. The id is
    // read straight from the server's world, which the test shares.
    template <class... Args>
    static void call(RawClient& client, const Component& on, std::uint8_t index, const Args&... arguments) {
        client.sendValues(Message::Call, on.get<NetworkObject>()->id(), std::uint8_t{0}, index, arguments...);
    }

    /// The index and arguments of each call on that object that the client has had.
    static std::vector<Bytes> callsOn(const Component& on, const RawClient& client) {
        // Cuts off the two-byte object id and the byte after it, the same head that call writes. A
        // name call comes out as {3, 0x04, 'A', 'l', 0x00}: index 3, a text of length 2 and the
        // number 0. The list reaches back to the client's first message, so the names given in
        // startRace are still in it.
        std::vector<Bytes> calls;
        for (const Bytes& body : client.received(Message::Call))
            if (Reader(body).next<ObjectId>() == on.get<NetworkObject>()->id())
                calls.emplace_back(body.begin() + 3, body.end());
        return calls;
    }

    // Both messages are needed: a client that sends SceneLoaded without the call on the loader
    // holds the race up.
    static void reportLoaded(RawClient& client) {
        client.sendValues(Message::SceneLoaded, std::string(map));
        call(client, *SafeSceneLoader::instance, 0, int{client.connection.clientId});
    }

    /// Up to the point where each client's racer has spawned and has given its name, as a game does.
    void startRace(int count) {
        fillLobby(count);
        awaitLoadOrder();
        for (RawClient* client : clients) reportLoaded(*client);
        // playerOf needs a racer to find, so no name can be given before all have spawned.
        ASSERT_TRUE(exchangeUntil([&] { return std::ssize(world().findAll<NetworkPlayer>()) == count; }));
        for (RawClient* client : clients)
            call(*client, playerOf(*client), 2, int{client->connection.clientId}, nameOf(*client), 0);
        for (RawClient* client : clients) settle(*client, *client);
    }

    // Indexed by client id, so it serves ids 0 to 7.
    static std::string nameOf(const RawClient& client) {
        constexpr const char* names[] = {"Al", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal"};
        return names[client.connection.clientId];
    }

    /// Has the client report that its racer stands there, as a game reports its player's moves.
    static void reportPosition(RawClient& client, Vec3 position) {
        Writer state;
        // Stamped from the server world's own clock, which the test can read directly, so there is
        // no clock offset to work out.
        state(PlaybackClock::stamp(world().clock().realTime));
        writePose(state, {position});
        state(0, 0, 0, 0); // the animator: in its first state, with no fades and no parameters
        StateBatch batch;
        batch.add(playerOf(client).networkObject().id(), state.bytes());
        client.send(batch.messages().at(0));
    }

    static Vec3 finishLine() { return world().find<WinTriggerMultiplayer>()->object().position(); }

    // Finds the racer by the owner of its network object. Call it only while that racer exists, as
    // the result is dereferenced with no check for the end. The reference is to the object in the
    // world, so it outlives the local list but not the racer.
    static NetworkPlayer& playerOf(const RawClient& client) {
        const auto players = world().findAll<NetworkPlayer>();
        return **std::ranges::find(players, client.connection, [](auto& p) { return p->networkObject().owner(); });
    }

    /// Returns once the server has handled all that the client has sent, and `listener` has had the outcome.
    void settle(RawClient& client, const RawClient& listener) {
        // A new number each time, so that a mark heard earlier can't end a later wait.
        const std::string mark = std::to_string(++marks_);
        // Relies on the server taking one client's messages in order: once the relayed mark is
        // heard, what this client sent before it has been handled. It says nothing about messages
        // from other clients.
        client.send(broadcastMessage(ServerChat{client.connection.clientId, "mark", mark}));
        ASSERT_TRUE(exchangeUntil(
            [&] { return std::ranges::count(listener.broadcasts<ServerChat>(), mark, &ServerChat::message) > 0; }));
    }

private:
    int marks_ = 0;
};

TEST_F(MatchServerTest, AFullLobbyCountsDownAnnouncesTheMapAndRefusesTheNinth) {
    DedicatedServer server(options);
    // The seats are left at their default, and the eighth client completes the lobby.
    for (int i = 0; i < 8; ++i) clients.push_back(&join());
    // One address holds no more than the seats, so the ninth must come from another to hear why it can't.
    EXPECT_EQ(join("127.0.0.2").refusal, "The match is full.");
    awaitLoadOrder();
    const auto tick = [](int time) { return Field(&LobbyManager::ServerTimer::Time, time); };
    EXPECT_THAT(clients.back()->broadcasts<LobbyManager::ServerTimer>(),
                ElementsAre(tick(4), tick(3), tick(2), tick(1), tick(0)));
    EXPECT_THAT(clients.back()->broadcasts<LobbyManager::MapSelect>(),
                ElementsAre(Field(&LobbyManager::MapSelect::mapindex, 0)));
}

TEST_F(MatchServerTest, PlayersBehindOneAddressCanFillTheSeatsAndNoMoreConnectionsThanThat) {
    options.seats = 3;
    DedicatedServer server(options);
    std::vector<RawClient*> household;
    // Half of these never get a connection, so the test does its own waiting below.
    for (int i = 0; i < 6; ++i)
        household.push_back(&approach(NetworkManager::instance->server.port(), RawClient::hello(), "127.0.0.2"));
    const auto count = [&](auto what) { return std::ranges::count_if(household, what); };
    ASSERT_TRUE(exchangeUntil([&] { return count([](const RawClient* c) { return bool(c->connection); }) == 3; }));
    // Three are in by now. The extra second gives the others time to get in, if the server would
    // let them.
    exchangeFor(std::chrono::seconds(1));
    EXPECT_EQ(count(&RawClient::connected), 3) << "the others are kept from connecting at all";
}

TEST_F(MatchServerTest, ALoneClientWaitsTwentySecondsAndALateOneIsRefused) {
    // The default is what this test measures, so it replaces never.
    options.limits.lobby = MatchServer::Limits().lobby;
    DedicatedServer server(options);
    // The lobby stands empty for a minute first. A wait counted from the server's start and not
    // from the first client would be long over by the time of the join.
    runFor(60);
    join();
    const auto lobby = world().find<LobbyManager>();
    const float joined = now();
    ASSERT_TRUE(runUntil([&] { return lobby->StartedCountdown; }, 30));
    EXPECT_NEAR(now() - joined, 20, 1);
    EXPECT_EQ(join().refusal, "The match has already started.");
}

TEST_F(MatchServerTest, ItEndsWhenNobodyComes) {
    options.limits.empty = 25;
    DedicatedServer server(options);
    // 24 seconds stop just short of the limit of 25 and the next 2 go just past it, so ending too
    // early or too late fails.
    runFor(24);
    EXPECT_FALSE(world().isQuitting());
    EXPECT_TRUE(runUntil([] { return world().isQuitting(); }, 2));
}

TEST_F(MatchServerTest, ALoadReportCountsOnlyForItsSenderAndALeaverHoldsNobodyUp) {
    fillLobby(3);
    awaitLoadOrder();
    const SafeSceneLoader& loader = *SafeSceneLoader::instance;
    reportLoaded(*clients[0]);
    // Client 0 claims that client 1 has loaded. Were the argument believed, the count would
    // already reach 2 of 3.
    call(*clients[0], loader, 0, 1);
    call(*clients[0], loader, 1, false); // only the server may hide the panel
    settle(*clients[0], *clients[0]);
    reportLoaded(*clients[1]);
    settle(*clients[1], *clients[0]);
    clients[2]->sendValues(Message::SceneLoaded, std::string(map)); // but no report, so the panel is still up
    settle(*clients[2], *clients[0]);
    // There is no event to wait for, so time has to pass: a race begun on two reports out of three
    // would have racers by then.
    runFor(10);
    EXPECT_TRUE(world().findAll<NetworkPlayer>().empty());

    clients[2]->leave();
    ASSERT_TRUE(exchangeUntil([] { return world().findAll<NetworkPlayer>().size() == 2; }));
    settle(*clients[0], *clients[0]);
    // Whole numbers travel in zigzag form, n as 2n unless negative, so {4, 2, 6} says 1 of 3, and
    // its repeats show that client 0's extra calls raised nothing. {4, 4, 6} is 2 of 3 after
    // client 1's report, {4, 4, 4} is 2 of 2 once the third has left, and only then comes {2, 0}.
    EXPECT_THAT(callsOn(loader, *clients[0]), ElementsAre(Bytes{2, 1}, Bytes{4, 2, 6}, Bytes{4, 2, 6}, Bytes{4, 2, 6},
                                                          Bytes{4, 4, 6}, Bytes{4, 4, 4}, Bytes{2, 0}));
}

TEST_F(MatchServerTest, AClientThatNeverLoadsIsSentAway) {
    options.limits.loading = 600;
    fillLobby(2);
    awaitLoadOrder();
    reportLoaded(*clients[0]);
    settle(*clients[0], *clients[0]);
    // With one frame a second, the loading limit of 600 seconds takes some 600 frames in place of
    // 18000.
    fps = 1;
    ASSERT_TRUE(exchangeUntil([&] { return clients[1]->gone && world().find<NetworkPlayer>(); }));
    EXPECT_EQ(clients[1]->refusal, "The map took too long to load.");
    EXPECT_FALSE(clients[0]->gone);
}

TEST_F(MatchServerTest, PlayersTakeTheSpawnPointsInTurnAndAllHearOfOneStrongPad) {
    startRace(3);
    const std::vector<Object*>& points = world().find("Spawns")->children();
    for (std::size_t i = 0; i < clients.size(); ++i)
        EXPECT_EQ(playerOf(*clients[i]).object().position(), points[i]->position());

    const RandomBounceValueSetter& setter = *world().find<RandomBounceValueSetter>();
    const auto& [strong, pads] = setter.fixvalueClass.at(0);
    ASSERT_EQ(std::ranges::count(pads, strong, &BounceObjectScript::bounceForce), 1);
    // The strong pad's place in its group is what the clients must be told. In zigzag form, pad 3
    // would arrive as 6.
    const auto chosen = std::ranges::find(pads, strong, &BounceObjectScript::bounceForce) - pads.begin();
    for (RawClient* client : clients) {
        settle(*client, *client);
        EXPECT_THAT(callsOn(setter, *client), ElementsAre(Bytes{0, 0, static_cast<std::uint8_t>(2 * chosen)}));
    }
}

TEST_F(MatchServerTest, EachConnectionFinishesOnceAtTheLineUnderItsOwnNameAndTheThirdEndsTheMatch) {
    startRace(4);
    const RawClient& watcher = *clients[3];
    const log::Recorder log;
    // From the start, and from beside the line but too far above it.
    call(*clients[1], playerOf(*clients[1]), 0, "Bo"s, 2);
    // One unit beyond 4 + reach upwards is refused, while half a unit inside 3.5 + reach along z
    // is accepted further down.
    reportPosition(*clients[1], finishLine() + Vec3(0, 2 + 2 + WinTriggerMultiplayer::reach + 1, 0));
    call(*clients[1], playerOf(*clients[1]), 0, "Bo"s, 2);
    settle(*clients[1], watcher);
    EXPECT_EQ(log.count("out of reach of the line"), 2);
    EXPECT_TRUE(callsOn(playerOf(*clients[1]), watcher).size() == 1) << "only the name";

    reportPosition(*clients[1], finishLine() + Vec3(0, 0, -3.5f - WinTriggerMultiplayer::reach + 0.5f));
    // Three finishes under a false name must count as one, for Bo. The call after them is made by
    // client 1 on client 0's racer and must do nothing, or Al would not still come third below.
    for (int i = 0; i < 3; ++i) call(*clients[1], playerOf(*clients[1]), 0, "Al"s, 2);
    call(*clients[1], playerOf(*clients[0]), 0, "Forged"s, 0);
    settle(*clients[1], watcher);
    EXPECT_EQ(callsOn(playerOf(*clients[1]), watcher).back(), (Bytes{1, 0x04, 'B', 'o', 0x04, 0x01, 0x00}));
    EXPECT_FALSE(MultiplayerHandler::instance->gamefinished);

    // Settling after each one fixes the order: Cy second, Al third. The third finish ends the
    // match, so client 3 is too late for a place.
    for (const int client : {2, 0, 3}) {
        reportPosition(*clients[client], finishLine());
        call(*clients[client], playerOf(*clients[client]), 0, "Al"s, 0);
        settle(*clients[client], watcher);
    }
    std::vector<std::string> placings;
    for (const auto& line : watcher.broadcasts<ServerGameMessage>())
        placings.push_back(line.img_Value2 + line.imp_Value);
    EXPECT_THAT(placings, ElementsAre("0Bo", "1Cy", "2Al"));
    EXPECT_EQ(callsOn(playerOf(watcher), watcher).size(), 1u) << "only the name";

    EXPECT_FALSE(world().isQuitting()) << "the last messages may still need sending again";
    for (RawClient* client : clients) client->leave();
    EXPECT_TRUE(exchangeUntil([] { return world().isQuitting(); }));
}

TEST_F(MatchServerTest, ChatIsRelayedOnlyWithinTheLimitAndUnderTheSendersOwnNumberAndName) {
    startRace(2);
    const std::size_t earlier = clients[1]->broadcasts<ServerChat>().size();
    // Eighteen digits and an emoji that takes two UTF-16 units make 20. Counted in code points
    // this is only 19, and the longer line below would pass with 20, yet it is expected to be
    // dropped.
    const std::string twenty = "123456789012345678😀";
    // In turn: at the limit, over it, with another client's id, with a name of 200 letters, and
    // under another racer's name. The last is still relayed, but with the sender's own name put
    // in.
    for (const ServerChat& line :
         {ServerChat{0, "Al", twenty}, ServerChat{0, "Al", "1" + twenty}, ServerChat{1, "Bo", "forged"},
          ServerChat{0, std::string(200, 'A'), "long name"}, ServerChat{0, "Bo", "borrowed"}})
        clients[0]->send(broadcastMessage(line));
    settle(*clients[0], *clients[1]);
    const std::vector<ServerChat> heard = clients[1]->broadcasts<ServerChat>();
    // Leaves out the marks from startRace and the one from the settle just above.
    EXPECT_THAT(std::vector(heard.begin() + static_cast<std::ptrdiff_t>(earlier), heard.end() - 1),
                ElementsAre(Field(&ServerChat::message, twenty), Field(&ServerChat::message, "borrowed")));
    for (const ServerChat& line : heard) EXPECT_EQ(line.name, nameOf(*clients[line.clientid]));
}

TEST_F(MatchServerTest, ANameStaysAsFirstGivenAndACharacterOutOfRangeCostsTheConnection) {
    startRace(3);
    // The name stays while the character changes, 1 being passed on as 0x02. The id 2 in the next
    // call isn't the sender's, and that call too ends up as Al on the sender's own racer.
    call(*clients[0], playerOf(*clients[0]), 2, 0, "Bo"s, 1);
    call(*clients[0], playerOf(*clients[0]), 2, 2, "Forged"s, 1);
    settle(*clients[0], *clients[2]);
    EXPECT_THAT(
        callsOn(playerOf(*clients[0]), *clients[2]),
        ElementsAre(Bytes{3, 0x04, 'A', 'l', 0x00}, Bytes{3, 0x04, 'A', 'l', 0x02}, Bytes{3, 0x04, 'A', 'l', 0x02}));
    EXPECT_EQ(MultiplayerHandler::instance->NameAndIDS.at(0), "Al");

    // The two values miss the range on either side, and come by different calls: giving a name and
    // finishing.
    call(*clients[0], playerOf(*clients[0]), 2, 0, "Al"s, 1000);
    call(*clients[1], playerOf(*clients[1]), 0, "Bo"s, -1);
    ASSERT_TRUE(exchangeUntil([&] { return clients[0]->gone && clients[1]->gone; }));
    settle(*clients[2], *clients[2]);
    EXPECT_THAT(clients[2]->broadcasts<ServerGameMessage>(),
                ElementsAre(Field(&ServerGameMessage::imp_Value, "Al"), Field(&ServerGameMessage::imp_Value, "Bo")));
    EXPECT_TRUE(MultiplayerHandler::instance->winners.empty());
    EXPECT_EQ(world().findAll<NetworkPlayer>().size(), 1u);
}

TEST_F(MatchServerTest, ANameThatCannotBeShownCostsTheConnectionAndOneAlreadyHeldIsToldApartForEveryone) {
    fillLobby(4);
    awaitLoadOrder();
    for (RawClient* client : clients) reportLoaded(*client);
    ASSERT_TRUE(exchangeUntil([&] { return world().findAll<NetworkPlayer>().size() == 4; }));
    // The third ends in U+200E, which has no visible shape, so on screen it would look like a
    // plain "Al".
    const std::string given[] = {"Al", "Al", "Al\u200E", "Al"};
    for (std::size_t i = 0; i < clients.size(); ++i) {
        call(*clients[i], playerOf(*clients[i]), 2, int{clients[i]->connection.clientId}, given[i], 0);
        // Client 2 is about to lose its connection, so a wait for its mark might never end well.
        if (i != 2) settle(*clients[i], *clients[i]); // one by one, so that the earlier racer is known
    }
    ASSERT_TRUE(exchangeUntil([&] { return clients[2]->gone; }));
    EXPECT_THAT(clients[2]->refusal.value(), testing::HasSubstr("can't be shown"));

    const std::vector<RawClient*> racers{clients[0], clients[1], clients[3]};
    const auto shownName = [&](const RawClient& racer, const RawClient& watcher) {
        const auto calls = callsOn(playerOf(racer), watcher);
        Reader reader(calls.back());
        EXPECT_EQ(reader.next<std::uint8_t>(), 3);
        return reader.next<std::string>();
    };
    // The refused client uses up no number, so the last one becomes "Al (3)" and not "Al (4)".
    for (const RawClient* watcher : racers)
        for (const auto& [racer, name] : {std::pair{clients[0], "Al"}, {clients[1], "Al (2)"}, {clients[3], "Al (3)"}})
            EXPECT_EQ(shownName(*racer, *watcher), name);
    settle(*clients[3], *clients[0]);
    EXPECT_EQ(clients[0]->broadcasts<ServerChat>().back().name, "Al (3)") << "the chat says it the same way";
}

TEST_F(MatchServerTest, AHitGoesToItsVictimAloneAndANoticeOrCommandToEveryone) {
    startRace(2);
    NetworkPlayer& victim = playerOf(*clients[1]);
    Object& attacker = playerOf(*clients[0]).object();
    const auto attackerId = static_cast<std::uint8_t>(attacker.get<NetworkObject>()->id());
    victim.AnimalAtteck(AtteckType::Car, attacker, 2);
    victim.ServerDisconnectClient("no");
    MultiplayerHandler::instance->SendCommunicationBroadcast("enable-npc");
    // This wait gives the absence of a hit at client 0 its meaning: whatever was sent to it before
    // the mark has arrived.
    for (RawClient* client : clients) settle(*client, *client);

    const Bytes name{3, 0x04, 'B', 'o', 0x00}, notice{4, 0x04, 'n', 'o'};
    // After the index and the kind of hit come the attacker's id in two bytes, low byte first, and
    // 2 as a little-endian float, 00 00 00 40. An id below 256 is assumed.
    EXPECT_THAT(callsOn(victim, *clients[1]), ElementsAre(name, Bytes{5, 0x04, attackerId, 0, 0, 0, 0, 0x40}, notice));
    EXPECT_THAT(callsOn(victim, *clients[0]), ElementsAre(name, notice));
    EXPECT_EQ(clients[0]->broadcasts<MultiplayerHandler::ServerCommunication>().at(0).note, "enable-npc");
}

TEST_F(MatchServerTest, TheMatchEndsWithANoticeOnceTheLastRacerHasLeft) {
    startRace(2);
    reportPosition(*clients[0], finishLine());
    call(*clients[0], playerOf(*clients[0]), 0, "Al"s, 0);
    settle(*clients[0], *clients[0]);
    // One racer is home and one still runs. Twice the celebration time shows that no ending comes
    // while the second is left.
    runFor(2 * options.limits.celebration);
    settle(*clients[0], *clients[0]);
    EXPECT_TRUE(clients[0]->broadcasts<Ending>().empty());

    clients[1]->leave();
    ASSERT_TRUE(exchangeUntil([&] { return !clients[0]->broadcasts<Ending>().empty(); }));
    EXPECT_EQ(clients[0]->broadcasts<Ending>()[0].reason, MultiplayerHandler::instance->onlyoneplayerleftNotice);
}

} // namespace
} // namespace toehold
