#include "core/assets.h"
#include "core/child_process.h"
#include "core/files.h"
#include "store/store.h"

#include <gmock/gmock.h>

namespace toehold {
namespace {

using namespace std::chrono_literals;

/// The game's own program, as a player starts it.
class Program : public ::testing::Test {
protected:
    /// From a copy of the profile, which the game still has open.
    int storedJumps() const {
        const TemporaryFolder copy;
        std::error_code notThereYet;
        for (const char* file : {"profile.db", "profile.db-wal"})
            std::filesystem::copy(data.path() / file, copy.path() / file, notThereYet);
        Store profile;
        profile.open(copy.path() / "profile.db");
        return profile.getInt("Jumpingg");
    }

    TemporaryFolder data;
};

TEST_F(Program, IsPlayedWithKeysAndClicksInAResizedWindowAndQuitsCleanly) {
    ChildProcess screen("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
    const std::optional<std::string> number = screen.readLine(60s);
    ASSERT_TRUE(number);
    ChildProcess game("env", {"SDL_VIDEODRIVER=x11", "DISPLAY=:" + *number, programFolder() / "toehold", "--scene",
                              "Playground", "--data-dir", data.path()});
    const auto xdotool = [&](const std::string& commands) {
        ChildProcess("sh", {"-c", "DISPLAY=:" + *number + " exec xdotool " + commands}).wait(60s);
    };

    // Jump, pause, and click on Restart, which stores the run's counts. A round that comes too early does no harm.
    const auto deadline = std::chrono::steady_clock::now() + 3min;
    while (storedJumps() == 0 && !game.wait() && std::chrono::steady_clock::now() < deadline) {
        xdotool("search --name Toehold windowmove 0 0 windowsize 640 360 windowfocus");
        xdotool("key space sleep 0.5 key Escape sleep 0.7 mousemove 320 192 click 1 sleep 0.5");
    }
    EXPECT_GT(storedJumps(), 0);
    game.stop();
    EXPECT_EQ(game.wait(), 0);
}

} // namespace
} // namespace toehold
