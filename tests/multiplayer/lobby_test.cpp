#include "client_test.h"
#include "multiplayer/lobby_manager.h"
#include "online/online.h"

#include <httplib.h>

namespace toehold {
namespace {

/// The matchmaker here gives whatever answer the test sets, even one that the real one never would.
class Lobby : public ClientTest {
protected:
    // Atomic because the matchmaker's thread counts while the test reads.
    std::atomic<int> created = 0, deleted = 0;
    Handle<LobbyManager> lobby;

    void SetUp() override {
        using httplib::Request, httplib::Response;
        const auto json = [](Response& response, const std::string& body) {
            response.set_content(body, "application/json");
        };
        http_.Post("/v1/(challenges|sessions)",
                   [=](const Request&, Response& r) { json(r, R"({"challenge": "c", "token": "t"})"); });
        // The running count is also the ticket's id, so each search gets an id of its own.
        http_.Post("/v1/tickets",
                   [=, this](const Request&, Response& r) { json(r, fmt::format(R"({{"id": "{}"}})", ++created)); });
        http_.Get("/v1/tickets/.*", [=, this](const Request&, Response& r) {
            const std::lock_guard lock(mutex_);
            json(r, status_);
        });
        http_.Delete("/v1/tickets/.*", [this](const Request&, Response&) { ++deleted; });
        // An idle connection keeps a server thread busy for this long, which would otherwise hold
        // up the end of each test.
        http_.set_keep_alive_timeout(1);
        const int port = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::jthread([this] { http_.listen_after_bind(); });

        // Must come before the scene opens, so that the first poll finds an answer to read.
        answer(R"({"status": "InProgress"})");
        world().addSystem<Online>(Online::Setup{data_.path(), fmt::format("http://127.0.0.1:{}", port)});
        world().spawn(Template::named("surviving_services"));
        scenes().open("MultiplayerLobby");
        lobby = world().find<LobbyManager>();
        ASSERT_TRUE(awaitStatus("Finding Match..."));
    }

    // Ends the listening call. Without it, the thread's own destructor would wait for ever to
    // join.
    ~Lobby() override { http_.stop(); }

    void answer(std::string status) {
        const std::lock_guard lock(mutex_);
        status_ = std::move(status);
    }
    bool awaitStatus(const std::string& line) {
        return exchangeUntil([&] { return text("Status") == line; });
    }

    void assignServer() {
        answer(fmt::format(R"({{"status": "Found", "address": "127.0.0.1", "port": {}, "pass": "p"}})", server.port()));
        // Two polls on purpose: the second must not connect again, which a test checks by counting
        // the connection's log line.
        lobby->PollTicket();
        lobby->PollTicket();
        ASSERT_TRUE(awaitStatus("Waiting For Players..."));
        ASSERT_TRUE(exchangeUntil([&] { return !online().isBusy() && text("Count") == "1/8"; }));
        // Goes back to searching, so that the next ticket is not given a server before the test
        // asks for one.
        answer(R"({"status": "InProgress"})");
    }

private:
    TemporaryFolder data_;
    std::mutex mutex_;
    std::string status_;
    httplib::Server http_;
    // Declared last, so it is destroyed and joined first, while the server, the mutex and the
    // status that it uses still exist.
    std::jthread thread_;
};

TEST_F(Lobby, LeavingDeletesTheTicketAndStartsNoNewSearch) {
    click("Waiting/Back");
    // Waiting for the service to be idle as well lets a wrongly started search show up in the
    // count below.
    ASSERT_TRUE(exchangeUntil([&] { return deleted == 1 && !online().isBusy(); }));
    EXPECT_EQ(scenes().currentName(), "HomeScene");
    EXPECT_FALSE(NetworkManager::instance);
    EXPECT_EQ(created, 1);
}

TEST_F(Lobby, ABadAssignmentIsShownAndFollowedByANewTicket) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"status": "Timeout"})", "<color=red>Server timeout"},
        {R"({"status": "Failed"})", "<color=red>Server Error"},
        {R"({"status": "Found", "address": "127.0.0.1"})", "<color=red>Server Error"},
        // Cut to 16 bits, these would name real ports.
        {R"({"status": "Found", "address": "127.0.0.1", "port": 65536})", "<color=red>Server Error"},
        {R"({"status": "Found", "address": "127.0.0.1", "port": -1})", "<color=red>Server Error"},
        {R"({"status": "Found", "address": "127.0.0.1", "port": 0})", "<color=red>Server Error"},
        {R"({"status": "Found", "address": "127.0.0.1", "port": "8710"})", "<color=red>Server Error"},
    };
    for (const auto& [status, line] : cases) {
        const int before = created;
        answer(status);
        ASSERT_TRUE(awaitStatus(line)) << status;
        // Changed while the error is still up, so that the next ticket does not fail in the same
        // way.
        answer(R"({"status": "InProgress"})");
        // The error has to stay readable for nearly three seconds before the new search replaces
        // it.
        runFor(2.9f);
        EXPECT_EQ(text("Status"), line);
        ASSERT_TRUE(awaitStatus("Finding Match..."));
        EXPECT_EQ(created, before + 1);
    }
}

TEST_F(Lobby, APlayerHearsThatEveryRaceIsFullAndKeepsTheirPlace) {
    answer(R"({"status": "InProgress", "message": "every match server is busy", "full": true})");
    ASSERT_TRUE(awaitStatus("<color=red>Every race is full. Waiting for a place..."));
    answer(R"({"status": "InProgress"})");
    ASSERT_TRUE(awaitStatus("Finding Match..."));
    // Still the first ticket: being told that all is full does not give up the place in the queue.
    EXPECT_EQ(created, 1);
}

TEST_F(Lobby, AnAssignmentIsActedOnOnceAndTheServersCountReplacesOurs) {
    const log::Recorder log;
    assignServer();
    EXPECT_EQ(log.count("ip address->"), 1);
    EXPECT_EQ(server.clients().begin()->second.pass, "p");
    EXPECT_FALSE(lobby->lobbypanel.backbtn->interactable);
    // Yellow marks the lobby's own countdown; green, below, marks the number that came from the
    // server.
    EXPECT_THAT(text("Countdown"), testing::HasSubstr("yellow"));

    server.broadcast(LobbyManager::ServerTimer{4});
    const std::string green = "game starts in  <color=green><size=120>4 seconds";
    ASSERT_TRUE(exchangeUntil([&] { return text("Countdown") == green; }));
    // Two seconds would have changed a countdown that still ran here; the text stays at 4 until
    // the server sends another number.
    runFor(2);
    EXPECT_EQ(text("Countdown"), green);
}

TEST_F(Lobby, AServerThatFailsBeforeTheMapMeansANewSearchAndAfterItAWayHome) {
    assignServer();
    // There is no map 99, so the client treats the server as failed and asks for a second ticket.
    server.broadcast(LobbyManager::MapSelect{99});
    ASSERT_TRUE(exchangeUntil([&] { return created == 2 && text("Status") == "Finding Match..."; }));
    EXPECT_FALSE(isShown("Countdown") || isShown("Count"));

    assignServer();
    server.broadcast(LobbyManager::MapSelect{0});
    ASSERT_TRUE(exchangeUntil([] { return isShown("MapChosen"); }));
    EXPECT_EQ(text("MapName"), "Harbour Sprint");
    server.stop();
    ASSERT_TRUE(awaitStatus("<color=red>Server Error"));
    // Longer than the three seconds after which an earlier error starts a new search; once a map
    // is chosen, none may follow.
    runFor(5);
    EXPECT_FALSE(lobby->ticket || online().isBusy());
    click("Waiting/Back");
}

TEST_F(Lobby, ALocalConnectionLeavesTheWayBackOpenAndItsEndStartsOneSearch) {
    // Drops the ticket that SetUp obtained, so that the local connection is not joined by an
    // assigned one.
    lobby->StopFindingMatch();
    NetworkManager::instance->port = server.port();
    lobby->ConnectClientLocally();
    ASSERT_TRUE(exchangeUntil([] { return text("Waiting/Count") == "1/8"; }));
    // Unlike an assigned match, which locks this button.
    EXPECT_TRUE(lobby->lobbypanel.backbtn->interactable);

    lobby->OnAdStop();
    ASSERT_TRUE(exchangeUntil([&] { return server.clients().empty() && lobby->ticket && !online().isBusy(); }));
    // One ticket from SetUp and one from the end of the local connection.
    EXPECT_EQ(created, 2);
}

} // namespace
} // namespace toehold
