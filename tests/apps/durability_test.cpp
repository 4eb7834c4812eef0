/*
 * Checks that a profile stays whole when the game is killed or the disk is full. For the kills, a
 * `Victim` forks a game that reports over a socket when its errand is about to change the profile
 * and again when it is complete. `killDuring` kills it at a varying moment in between or after,
 * then reopens the profile and compares the count with that of the round before.
 */
#include "apps/errands.h"
#include "core/log.h"
#include "data/pdata.h"
#include "playtest/online_visit.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace toehold::playtest {
namespace {

using Errand = void (*)(Playtest&, const std::function<void()>&);
using Microseconds = std::chrono::duration<float, std::micro>;

/// The game in a process of its own. It stops at the brink of its errand until it is told to go on.
class Victim {
public:
    // The child takes ends[1] and the parent ends[0], and each closes the other's, so that the
    // death of one side ends the other's `hear`. SOCK_CLOEXEC keeps programs that the game starts
    // from holding the line open.
    Victim(const GameLaunch& launch, Errand errand) {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        id_ = fork();
        line_ = ends[id_ == 0];
        close(ends[id_ != 0]);
        if (id_ == 0) play(launch, errand);
    }
    ~Victim() { close(line_); }

    void say() const { send(line_, ".", 1, MSG_NOSIGNAL); }
    /// False when the other side has gone without a word.
    bool hear() const {
        char word = 0;
        return recv(line_, &word, 1, 0) == 1;
    }

    void kill() const {
        ::kill(id_, SIGKILL);
        int status = 0;
        waitpid(id_, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended by itself";
    }

private:
    [[noreturn]] void play(const GameLaunch& launch, Errand errand) const {
        try {
            log::setThreshold(log::Level::Error);
            Playtest test({.dataFolder = launch.dataFolder});
            test.launch(launch);
            errand(test, [&] {
                say();
                hear();
            });
            // Reports the errand as complete; from here on its change must survive a kill. The
            // `hear` after it keeps the process alive to be killed.
            say();
            hear();
        } catch (const std::exception& error) {
            log::error("{}", error.what());
        }
        // Ends the forked process without returning into the test run that it was copied from.
        _exit(1);
    }

    pid_t id_;
    int line_;
};

class Durability : public testing::Test {
protected:
    void SetUp() override {
        writeFile(assets_.path() / "scenes/Short.json", shortCourse);
        startNewProfile();
    }

    void startNewProfile() {
        remove_all(folder.path());
        store().open(folder.path() / "profile.db");
        PDATA::Money = allowance;
        store().close();
    }

    int saved(int (*count)()) const {
        store().open(folder.path() / "profile.db");
        const int found = count();
        store().close();
        return found;
    }

    /// Kills a hundred games, each of which has the profile that the one before left.
    void killDuring(const std::string& scene, Errand errand, int (*count)()) {
        constexpr int kills = 100, mostErrands = 6;
        prctl(PR_SET_CHILD_SUBREAPER, 1); // whatever a game leaves behind becomes ours
        Random random(1);
        Microseconds delay(1000);
        int done = 0, kept = 0, orphans = 0;
        for (int round = 0; round < kills && !HasFailure(); ++round) {
            SCOPED_TRACE(round);
            const Victim game({.scene = scene, .dataFolder = folder.path(), .needsServices = round % 4 == 0}, errand);
            const bool whileStarting = round % 10 == 9;
            if (!whileStarting) {
                ASSERT_TRUE(game.hear());
                game.say();
            }
            std::this_thread::sleep_for((whileStarting ? Microseconds(10'000) : 2 * delay) * random.unit());
            game.kill();
            // A word sent before the kill can still be read after it. In a round killed while
            // starting, it could only be the word from the brink, which acknowledges nothing.
            const bool acknowledged = !whileStarting && game.hear();
            while (wait(nullptr) > 0) ++orphans; // one that stays hangs the test

            // With done = 2, a profile holding 3 gives 1. One holding 2 gives 0, allowed only if
            // the game had not yet reported the errand complete, and one holding 1 gives -1, which
            // fails.
            const int gained = saved(count) - done;
            EXPECT_TRUE(gained == 1 || (gained == 0 && !acknowledged)) << "gained " << gained;
            EXPECT_FALSE(exists(folder.path() / "profile.db.damaged-1"));
            // However fast the machine, this homes in on the moment of the commit.
            if (!whileStarting) delay *= gained ? 0.75f : 1.33f;
            kept += gained;
            done += gained;
            if (done == mostErrands) {
                startNewProfile();
                done = 0;
            }
        }
        log::info("{} of {} kills came after the commit; {} services ended with their game", kept, kills, orphans);
        // Without these two the test could pass with every kill before the commit, or with no
        // services ever started.
        EXPECT_GT(kept, 0);
        EXPECT_GT(orphans, 0);
    }

    TemporaryFolder folder;

private:
    TemporaryFolder assets_;
    AssetOverlay overlay_{assets_.path()};
};

TEST_F(Durability, AKillNeverSplitsAPurchase) { killDuring("HomeScene", buyCharacter, purchasesInProfile); }

TEST_F(Durability, AKillNeverSplitsTheEndOfARun) { killDuring("Short", finishShortRun, runsInProfile); }

TEST_F(Durability, OnAFullDiskTheGamePlaysOnAndSavesOnceThereIsRoom) {
    Playtest test({.dataFolder = folder.path()});
    test.launch({.scene = "HomeScene"});
    buyCharacter(test);
    test.quit();

    std::optional<FullDisk> full(std::in_place);
    test.launch({.scene = "HomeScene"});
    buyCharacter(test);
    // The game's own open profile holds both purchases, while the file, read below after quitting,
    // has only the first.
    EXPECT_EQ(purchasesInProfile(), 2);
    test.quit();
    EXPECT_EQ(saved(purchasesInProfile), 1);

    test.launch({.scene = "Short"});
    finishShortRun(test);
    full.reset();
    // One step with room on the disk must be enough to save the run, which a second store then
    // reads while the game is still open.
    test.step();
    Store witness;
    witness.open(folder.path() / "profile.db");
    EXPECT_EQ(witness.getInt("Troffy"), 1);
}

TEST_F(Durability, AFullDiskDoesNotKeepAReturningPlayerOut) {
    Playtest test({});
    test.launch({.needsServices = true});
    signUp(test, "Juniper");
    test.quit();

    const FullDisk full;
    test.launch({.needsServices = true});
    waitForHome(test);
    EXPECT_EQ(cloudProfile(test).username, "Juniper");
}

} // namespace
} // namespace toehold::playtest
