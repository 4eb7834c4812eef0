/*
 * Plays a race from the client's side while the test speaks for the server, message by message.
 * SetUp brings the client through the lobby into the map; after that, spawnPlayers, finish and
 * remove send the spawns, wins and departures that a match server would. Messages take effect only
 * as frames pass, so each helper waits until the change can be seen in the scene. The tests then
 * check pay, podium, spectating, notices and chat. ChatBeforeTheStart repeats the way in by hand,
 * because there the client must not be number 0.
 */
#include "client_test.h"
#include "data/pdata.h"
#include "graphics/camera.h"
#include "graphics/camera_driver.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "multiplayer/chatting.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/multiplayer_ui_manager.h"
#include "multiplayer/network_player.h"
#include "multiplayer/spectator_mode_script.h"
#include "multiplayer/winner_podium_script.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "ui/screen_keyboard.h"
#include "ui/text_input.h"

namespace toehold {
namespace {

using namespace net;
using namespace std::string_literals;
using testing::ElementsAre;

std::vector<std::string> chatLines() {
    // The texts come in the order in which they hang below the chat's parent, oldest first, with
    // their colour tags still in them.
    std::vector<std::string> lines;
    for (const Label* line : Chatting::Ins->parent->getAllInChildren<Label>()) lines.push_back(line->text);
    return lines;
}

/// This client is number 0, and the player of client n is object n + 1.
class MatchClient : public ClientTest {
protected:
    // The order matters: the lobby brings the network manager, the client must have started before
    // it is told to load a scene, and the map's handler exists only after that scene is up.
    void SetUp() override {
        world().spawn(Template::named("surviving_services"));
        scenes().open("MultiplayerLobby");
        NetworkManager::instance->startClient({.port = server.port()});
        ASSERT_TRUE(exchangeUntil([] { return NetworkManager::instance->client.isStarted(); }));
        // The suffix makes this a std::string, so the writer is handed a string and not a
        // character array.
        send(Message::LoadScene, "HarbourSprint"s);
        ASSERT_TRUE(exchangeUntil([] { return MultiplayerHandler::instance != nullptr; }));
    }

    static ObjectId idOf(int client) { return ObjectId{static_cast<std::uint16_t>(client + 1)}; }
    static Connection connectionOf(int client) { return {static_cast<std::uint16_t>(client)}; }
    // Null while the object is not there, so the waits below can simply ask again.
    static Handle<NetworkPlayer> player(int client) {
        const auto object = NetworkManager::instance->clientObjects.find(idOf(client));
        return object ? object->get<NetworkPlayer>() : nullptr;
    }

    // Needs a count of at least 1, as it waits for the last player. That wait covers the others
    // because messages are taken in the order in which they were sent. Client n is named Pn and
    // races as character n.
    void spawnPlayers(int count) {
        for (int client = 0; client < count; ++client) {
            Writer pose;
            writePose(pose, {{client, 1.5f, 0}});
            send(Message::Spawn, idOf(client), connectionOf(client), true, "race/racer"s, pose.bytes());
            call(client, 3, fmt::format("P{}", client), client);
        }
        ASSERT_TRUE(exchangeUntil([&] { return player(count - 1) && !player(count - 1)->playername.empty(); }));
        step(2);
    }

    // The index picks the method called on the player's copy: 3 brings its name and character, 1
    // announces its win.
    template <class... Args> void call(int client, std::uint8_t index, const Args&... arguments) {
        send(Message::Call, idOf(client), std::uint8_t{0}, index, arguments...);
    }

    // Waits for the list of winners to grow, so it suits the first three finishers only; the list
    // stops at three.
    void finish(int client) {
        const std::size_t before = MultiplayerHandler::instance->winners.size();
        call(client, 1, fmt::format("P{}", client), client, connectionOf(client));
        ASSERT_TRUE(exchangeUntil([&] { return MultiplayerHandler::instance->winners.size() > before; }));
        step(2);
    }

    void remove(int client) {
        send(Message::Despawn, idOf(client));
        ASSERT_TRUE(exchangeUntil([&] { return !player(client); }));
        step(2);
    }
};

TEST_F(MatchClient, OnlyTheOwnedCopyIsPlayedAndAFinisherIsPaidAndPutToRest) {
    spawnPlayers(3);
    EXPECT_EQ(GameManager::ins->player, player(0)->playerscript);
    // The owned racer has a body and hides its own name tag. Another's copy keeps a collider to
    // bump into but has no body to simulate and no camera.
    EXPECT_TRUE(player(0)->get<RigidBody>() && !player(0)->mydetailscanvas->isActive());
    EXPECT_TRUE(!player(1)->get<RigidBody>() && player(1)->get<Collider>() && !player(1)->camParent);

    // Opened so that the result has something to close: the pause panel must be gone when this
    // client finishes.
    click("PauseButton");
    finish(1);
    EXPECT_TRUE(isShown("Winner 1") && !isShown("Winner 2") && !isShown("Result"));
    finish(0);
    EXPECT_TRUE(isShown("Result/Reward") && !isShown("RacePause"));
    EXPECT_EQ(text("Result/Reward"), "+40");
    EXPECT_EQ(text("Podium/Name 2"), "P0");
    // A finisher keeps its body for about two seconds and then loses body and collider, so it can
    // no longer be pushed.
    runFor(2.1f);
    EXPECT_FALSE(player(0)->get<RigidBody>() || player(0)->get<Collider>());

    // The third finisher ends the match. The client leaves the server by itself, which must not be
    // reported as a lost connection.
    finish(2);
    EXPECT_EQ(world().findAll<WinnerPodiumScript>().size(), 1u);
    EXPECT_EQ(text("Podium/Name 3"), "P2");
    EXPECT_FALSE(Camera::main()->get<CameraDriver>()->enabled());
    EXPECT_FALSE(NetworkManager::instance || isShown("Notice"));
    // Checked again after the end, so a second payment for the same second place would show.
    EXPECT_EQ(PDATA::Money(), 40);
    EXPECT_EQ(PDATA::MultiplayerWin(), 1);
}

/// How many finish ahead of this client, and what it is paid (Harbour Sprint pays 60, 40 and 20).
class MatchPrize : public MatchClient, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MatchPrize, EachOfTheFirstThreePlacesIsPaidItsOwnRewardAndALaterOneNothing) {
    const auto [ahead, reward] = GetParam();
    spawnPlayers(4);
    // Taken now because player() goes through the network manager, which is gone once the match
    // has ended.
    const Handle<NetworkPlayer> self = player(0);
    // All arrive together, so that a win after the third reaches the client in the same poll as the third.
    for (int client = 1; client <= ahead; ++client)
        call(client, 1, fmt::format("P{}", client), client, connectionOf(client));
    // Sent after those ahead of it, so the order of sending decides the place.
    call(0, 1, "P0"s, 0, connectionOf(0));
    // With nobody ahead there is one winner and the match goes on, so the wait ends with the pay.
    // With three ahead no pay comes, and the end of the match stops the wait.
    ASSERT_TRUE(exchangeUntil([&] { return MultiplayerHandler::instance->gamefinished || PDATA::Money() > 0; }));
    // Gives a win that came after the third time to do harm, if it can.
    exchange(5);
    EXPECT_EQ(PDATA::Money(), reward);
    EXPECT_EQ(PDATA::MultiplayerWin(), reward > 0 ? 1 : 0);
    // Three ahead and this client would make four, but the list holds three; with none ahead it
    // holds one.
    EXPECT_EQ(MultiplayerHandler::instance->winners.size(), std::min(ahead + 1, 3));
    if (reward > 0) {
        EXPECT_EQ(text("Result/Reward"), fmt::format("+{}", reward));
    } else { // and nothing is left that a later win could pay
        EXPECT_EQ(MultiplayerHandler::instance->AddWinnerClient({"P0", 0, connectionOf(0)}), -1);
        EXPECT_FALSE(self);
    }
}

INSTANTIATE_TEST_SUITE_P(, MatchPrize, testing::Values(std::pair{0, 60}, std::pair{2, 20}, std::pair{3, 0}),
                         [](const auto& info) { return fmt::format("After{}", info.param.first); });

TEST_F(MatchClient, AFallIntoTheSeaEndsAboveTheSpawnPointWhileTheClockRunsDown) {
    spawnPlayers(1);
    Object& self = player(0)->object();
    self.setPosition({30, 0, 0});
    ASSERT_TRUE(runUntil([&] { return player(0)->playerscript->fallinwatercount == 1; }));
    EXPECT_THAT(self.position(), IsNear(Vec3(0, 8.5f, 0), 0.5f));

    // Half a second later 60.5 are left, shown as one minute with the fraction dropped.
    MultiplayerUIManager::Instance->timer = 61;
    runFor(0.5f);
    EXPECT_EQ(text("TimeLeft"), "01 : 00");
    // Runs well past zero: the clock stops at 00 : 00 and does not turn negative.
    MultiplayerUIManager::Instance->timer = 0.1f;
    runFor(1);
    EXPECT_EQ(text("TimeLeft"), "00 : 00");
    EXPECT_TRUE(isShown("Gameplay")) << "only the server ends a match";
}

TEST_F(MatchClient, AnEarlyFinishersHomeButtonLeavesTheServer) {
    spawnPlayers(2);
    finish(0);
    // The match is still running for the other racer, so leaving now has to close the connection
    // as well as the scene.
    click("Result/Home");
    EXPECT_TRUE(exchangeUntil([&] { return server.clients().empty(); }));
    EXPECT_EQ(scenes().currentName(), "HomeScene");
    EXPECT_FALSE(NetworkManager::instance);
}

TEST_F(MatchClient, TheSpectatorSkipsFinishersAndWrapsWhenTheListShrinks) {
    spawnPlayers(5);
    finish(0);
    finish(2);
    click("Result/Watch");
    step(2);
    const auto spectator = world().find<SpectatorModeScript>();
    const auto watched = [&] { return spectator->players().at(spectator->currentSpectorID)->playername; };
    std::vector<std::string> order;
    // Reads first and clicks afterwards, so the third click has already gone past P4 and back to
    // P1.
    for (int i = 0; i < 3; ++i, click("NextRacer")) order.push_back(watched());
    EXPECT_THAT(order, ElementsAre("P1", "P3", "P4"));

    // P1 is the one being watched, and its place passes to P3.
    remove(1);
    EXPECT_EQ(watched(), "P3");
    click("NextRacer");
    // The click moved on to P4, the last in the list. Removing it leaves the position past the
    // end, and it wraps round to P3.
    remove(4);
    EXPECT_EQ(watched(), "P3");
    remove(3);
    // Nobody is left racing, and the button must still do no harm.
    click("NextRacer");
    runFor(1);
    // Of the five players, only the finishers P0 and P2 are still spawned.
    EXPECT_EQ(spectator->players().size(), 2u);
}

TEST_F(MatchClient, TheSpectatorsOrbitFollowsTheGyroscopeWithinItsPitch) {
    PDATA::UseGyro = true;
    spawnPlayers(2);
    finish(0);
    click("Result/Watch");
    step(2);
    const Object& target = *player(0)->camParent;
    const auto pitch = [&] { return toEuler(target.rotation()).x; };
    EXPECT_NEAR(pitch(), 20, 0.1f);

    const float yaw = yawOf(target.rotation());
    input().setRotationRate({-1, -1, 0});
    // At 30 frames a second this is one second of turning.
    step(30);
    // Compared as rotations, so that a yaw passing 360 makes no difference.
    EXPECT_LT(angleBetween(fromYaw(yawOf(target.rotation())), fromYaw(yaw + 50)), 1);
    // The same turn of 50 would take the pitch from 20 to 70; it is held at 55.
    EXPECT_NEAR(pitch(), 55, 0.1f);
}

TEST_F(MatchClient, ThePausePanelStopsNothingAndLeavingByItIsNoLostConnection) {
    spawnPlayers(1);
    click("PauseButton");
    // The others race on, so the panel covers the race without setting the game's own pause, and
    // the clock keeps its full speed.
    EXPECT_TRUE(isShown("RacePause") && !isShown("Gameplay") && !GameManager::ins->Pause);
    EXPECT_EQ(world().clock().timeScale, 1);
    click("RacePause/Leave");
    EXPECT_FALSE(isShown("Notice"));
    EXPECT_TRUE(exchangeUntil([&] { return server.clients().empty(); }));
    EXPECT_EQ(scenes().currentName(), "HomeScene");
}

TEST_F(MatchClient, AStoredCharacterThatTheGameLacksRacesAsTheFirst) {
    std::vector<Bytes> calls;
    server.objectMessage.subscribe(GameManager::ins.get(), [&](Connection, Message kind, Reader& message) {
        // The first three bytes are the object's number in two and one more, as call() writes
        // them; what is kept starts with the method's index.
        if (kind == Message::Call) calls.emplace_back(message.rest().begin() + 3, message.rest().end());
    });
    // Set before the spawn, because the client reports its name and character when its own racer
    // appears.
    PDATA::Character = 99;
    PDATA::Username = "Al";
    spawnPlayers(1);
    player(0)->OnPlayerWin();
    ASSERT_TRUE(exchangeUntil([&] { return calls.size() == 2; }));
    // Each call ends with the character: 99 is stored, yet 0 is sent, both at the spawn and at the
    // win.
    EXPECT_THAT(calls, ElementsAre(Bytes{2, 0, 0x04, 'A', 'l', 0}, Bytes{0, 0x04, 'A', 'l', 0}));
}

TEST_F(MatchClient, TheServersOwnNoticeIsNotTakenForALostConnection) {
    spawnPlayers(1);
    server.broadcast(MultiplayerHandler::ServerDisconnectReason{"Closing down"});
    ASSERT_TRUE(exchangeUntil([] { return !NetworkManager::instance; }));
    EXPECT_TRUE(isShown("Notice") && !isShown("Gameplay"));
    // The server's own words have to survive the closing of the connection that follows them.
    EXPECT_EQ(text("Notice/Reason"), "Closing down");
}

TEST_F(MatchClient, AConnectionLostBeforeTheStartShowsTheNoticeToo) {
    // No racer has been spawned yet, so the notice cannot depend on there being one.
    server.stop();
    ASSERT_TRUE(exchangeUntil([] { return isShown("Notice"); }));
    EXPECT_EQ(text("Notice/Reason"), MultiplayerHandler::connectionLostNotice);
}

TEST_F(MatchClient, AWinnerWithNoSuchCharacterNeverReachesThePodium) {
    spawnPlayers(1);
    // Character 99 does not exist. The client shows the notice and neither lists nor pays the
    // winner.
    call(0, 1, "P0"s, 99, Connection{});
    ASSERT_TRUE(exchangeUntil([] { return isShown("Notice"); }));
    EXPECT_TRUE(MultiplayerHandler::instance->winners.empty());
    EXPECT_EQ(PDATA::Money(), 0);
}

TEST_F(MatchClient, ALineIsCutBetweenCharacters) {
    std::vector<std::string> sent;
    server.handlers.on<ServerChat>(
        Chatting::Ins.get(), [&](Chatting*, Connection, const ServerChat& chat) { sent.push_back(chat.message); });
    for (const char* line : {"", "1234567890123456789012345", "1234567890123456789😀", "ééééééééééééééééééééé"})
        Chatting::Ins->SendChatMessage(line);
    step();
    click("ChatButton");
    Chatting::Ins->keyboard->field->setText("by the keyboard");
    Chatting::Ins->keyboard->done->onClick();
    ASSERT_TRUE(exchangeUntil([&] { return sent.size() == 4; }));
    // The limit is twenty UTF-16 units. Twenty é fit although each takes two bytes, while an emoji
    // after nineteen digits needs two units and is dropped whole instead of being split.
    EXPECT_THAT(sent,
                ElementsAre("12345678901234567890", "1234567890123456789", "éééééééééééééééééééé", "by the keyboard"));
}

TEST_F(MatchClient, TheChatKeepsTenLinesAndHidesWhenItIsQuiet) {
    step();
    EXPECT_FALSE(isShown("Chat"));
    for (int line = 1; line <= 12; ++line) server.broadcast(ServerChat{1, "Bo", std::to_string(line)});
    // A game message of this kind adds no line, so it is missing from the count below.
    server.broadcast(ServerGameMessage{7, "nobody", ""});
    server.broadcast(ServerGameMessage{1, "<b>", "3"});
    ASSERT_TRUE(exchangeUntil([] { return chatLines().size() == 11; }));
    EXPECT_EQ(chatLines().front(), "<color=orange><size=35>Bo:</size></color> 3");
    // The name is escaped, so that a player called <b> is shown by that name and does not change
    // the style of the line.
    EXPECT_EQ(chatLines().back(), "<color=yellow> place</color>  <color=green>" + escapeTags("<b>") + "!</color>");
    EXPECT_TRUE(isShown("Chat"));
    // The panel goes by itself once no line has come for this long.
    runFor(Chatting::Ins->AutoDisableTime + 0.1f);
    EXPECT_FALSE(isShown("Chat"));
}

/// This client is number 1 here: the number that a client goes by before its racer spawns used to be 0.
class ChatBeforeTheStart : public ClientTest {};

TEST_F(ChatBeforeTheStart, LinesCarryAndShowThisClientsOwnNumberFromTheWelcome) {
    world().spawn(Template::named("surviving_services"));
    scenes().open("MultiplayerLobby");
    // Takes number 0 on the server first, so that the real client is welcomed as number 1.
    knock(server.port());
    NetworkManager::instance->startClient({.port = server.port()});
    ASSERT_TRUE(exchangeUntil([] { return NetworkManager::instance->client.isStarted(); }));
    // Addressed by number because the fixture's send() would go to the first client, which here is
    // not the one under test.
    server.send(Connection{1}, Writer()(Message::LoadScene, "HarbourSprint"s).bytes());
    ASSERT_TRUE(exchangeUntil([] { return Chatting::Ins != nullptr; }));
    step();

    std::vector<int> senders;
    server.handlers.on<ServerChat>(
        Chatting::Ins.get(), [&](Chatting*, Connection, const ServerChat& chat) { senders.push_back(chat.clientid); });
    Chatting::Ins->SendChatMessage("hi");
    server.broadcast(ServerChat{0, "Bo", "hey"});
    // The number decides how a line is shown: this one carries the client's own, so it reads ME in
    // green and not the name Al.
    server.broadcast(ServerChat{1, "Al", "hi"});
    ASSERT_TRUE(exchangeUntil([&] { return !senders.empty() && chatLines().size() == 2; }));
    EXPECT_THAT(senders, ElementsAre(1));
    EXPECT_THAT(chatLines(), ElementsAre("<color=orange><size=35>Bo:</size></color> hey",
                                         "<color=green><size=35>ME:</size></color> hi"));
}

} // namespace
} // namespace toehold
