/*
 * Runs the online client against a real services process: signing in with a key file, reading and
 * writing documents, and matchmaking tickets. A request hands back an answer that becomes ready
 * later, while the game is being run, so tests either await it or check that it is still open. The
 * first tests share a fixture with a data folder, the services and a client. The last three build
 * their own, because they are about how the services start and end with their game.
 */
#include "support/online_test.h"

#include "signing/signing.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace toehold {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using OnlineClients = OnlineTest;

TEST_F(OnlineClients, ThePlayerIsWhoeverHoldsTheKeyFile) {
    connect();
    const std::string id = *await(online().account().signIn());
    const fs::path key = data.path() / "player.key";
    EXPECT_EQ(fs::status(key).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    const fs::path copy = data.path() / "copy.key";
    writeFile(copy, readFile(key));
    EXPECT_EQ(userIdOf(KeyPair::loadOrCreate(copy).publicKey()), id);
    EXPECT_EQ(fs::status(copy).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // A key that can't be read must fail the sign-in and stay as it is. Replacing it with a new
    // one would silently make the player somebody else.
    writeFile(key, "damaged");
    EXPECT_FALSE(await(online().account().signIn()));
    EXPECT_EQ(readFile(key), "damaged");
}

// A world that is given no services has no data folder either, and a key made then would land wherever it runs.
TEST_F(OnlineClients, WithoutServicesASignInFailsAndKeepsNothing) {
    const fs::path before = fs::current_path();
    // A key written to a relative path would now land in the empty data folder, where the last
    // check sees it. The old folder is restored before the first ASSERT, which returns on failure
    // and would leave later tests running in here.
    fs::current_path(data.path());
    const auto signIn = await(online().account().signIn());
    fs::current_path(before);
    ASSERT_FALSE(signIn);
    EXPECT_EQ(signIn.error, "no services are set");
    EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST_F(OnlineClients, ChangesArriveInOrderEvenAcrossASignIn) {
    connect();
    const std::string id = userIdOf(KeyPair::loadOrCreate(data.path() / "player.key").publicKey());
    DocumentStore& documents = online().documents();
    // Nobody has signed in yet, so the first changes are made before there is a session. Each
    // round removes the document and writes it again: if any two changed places around the end,
    // the read would find no document or fewer than 40 coins.
    for (int coins = 1; coins <= 40; ++coins) {
        documents.remove("users2", id);
        documents.write("users2", id, {{"Coin", coins}, {"username", "Zoë"}});
    }
    settle();
    EXPECT_EQ(*await(documents.read("users2", id)), (CloudDocument{{"Coin", 40}, {"username", "Zoë"}}));
}

TEST_F(OnlineClients, AnExpiredTokenIsRenewed) {
    connect();
    const std::string id = *await(online().account().signIn());
    // The literal has 16 characters and its sizeof also counts the ending null, so 17 are skipped:
    // the host and the colon before the port.
    const std::string port = services.start().substr(sizeof "http://127.0.0.1");
    services.stop();
    // Takes over the port that was just freed, so the client's address still holds, and the same
    // database, so the user is still known.
    ChildProcess tomorrow(programFolder() / "toehold-services",
                          {"--listen", "127.0.0.1:" + port, "--db", database, "--clock-offset", "86400", "--managed"});
    ASSERT_TRUE(tomorrow.readLine(60s));
    EXPECT_TRUE(await(online().documents().write("users2", id, {})));
}

TEST_F(OnlineClients, OnlyTheServicesOwnWordMeansThatADocumentIsAbsent) {
    connect();
    DocumentStore& documents = online().documents();
    // The read succeeds and holds an empty optional. The cases below are failures instead, so a
    // caller can't mistake trouble for a missing document.
    EXPECT_EQ(*await(documents.read("users2", "nobody")), std::nullopt);
    EXPECT_FALSE(await(documents.read("elsewhere", "nobody")));
    EXPECT_FALSE(await(documents.read("users2", "../GameSettings/setting")));
    EXPECT_FALSE(await(online().get("file:///etc/passwd")));
    services.stop();
    EXPECT_FALSE(await(documents.read("users2", "nobody")));
}

TEST_F(OnlineClients, FramesGoOnWhileTheServicesHang) {
    connect();
    // A stopped process keeps its sockets but answers nothing. If a frame waited for the reply,
    // step would never return and SIGCONT would never be sent.
    kill(services.process().id(), SIGSTOP);
    const auto health = online().get("/health");
    step(100);
    EXPECT_FALSE(health.isReady());
    kill(services.process().id(), SIGCONT);
    EXPECT_TRUE(await(health));
}

TEST_F(OnlineClients, ATicketThatIsGoneHasTimedOut) {
    connect();
    Matchmaking& matchmaker = online().matchmaker();
    const std::string ticket = *await(matchmaker.createTicket("default-queue"));
    EXPECT_EQ(await(matchmaker.ticketStatus(ticket))->value().address, "127.0.0.1") << "where the services are";
    EXPECT_TRUE(await(matchmaker.deleteTicket(ticket)));
    EXPECT_EQ(await(matchmaker.ticketStatus(ticket))->value().status, MatchAssignment::Status::Timeout);
}

TEST(OwnServices, TakeTheLastWriteOfAGameThatQuits) {
    const TemporaryFolder data;
    const std::string id = userIdOf(KeyPair::loadOrCreate(data.path() / "player.key").publicKey());
    const CloudDocument profile{{"Coin", 9}};
    Answer<Done> write;
    {
        // Nothing runs the game between the write and the closing brace, so its destructor must
        // not return before the write is answered. The answer is declared outside to outlive it.
        Online game({data.path()});
        write = game.documents().write("users2", id, profile);
    }
    ASSERT_TRUE(write.isReady());
    EXPECT_TRUE(write.result()) << write.result().error;
}

TEST(OwnServices, KeepTheirDatabaseInADataFolderThatDidNotExist) {
    const TemporaryFolder home;
    const std::filesystem::path data = home.path() / "not/there yet";
    Online game({data});
    const auto signIn = game.account().signIn();
    for (const auto end = std::chrono::steady_clock::now() + 1min; !signIn.isReady();
         std::this_thread::sleep_for(2ms)) {
        ASSERT_LT(std::chrono::steady_clock::now(), end);
        game.run(Phase::Receive);
    }
    EXPECT_TRUE(signIn.result()) << signIn.result().error;
    EXPECT_TRUE(exists(data / "player.key") && exists(data / "services.db"));
}

TEST(OwnServices, EndWithAGameThatIsKilled) {
    const TemporaryFolder data;
    prctl(PR_SET_CHILD_SUBREAPER, 1); // the orphan comes to this process, which can then wait for it
    const pid_t game = fork();
    if (game == 0) {
        OwnServices services(programFolder() / "toehold-services", "sqlite:" + (data.path() / "a.db").string());
        services.start();
        // No destructor runs after SIGKILL, so the services get no word from their owner. It also
        // keeps the child from going on into the rest of the test.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(game, &status, 0), game);
    // If the services outlive the game, wait would block for good; the alarm then ends this
    // process after a minute. An exit code of 0 shows that they ended by themselves and not by a
    // signal.
    alarm(60);
    ASSERT_GT(wait(&status), 0);
    alarm(0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace toehold
