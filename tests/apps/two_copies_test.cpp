/*
 * Runs two copies of the game on one data folder and checks that the second shows a notice while
 * the first keeps the profile. Each `Copy` forks a process that loops in `play`: it reads a
 * request as a line of text from a socket, acts on it through the game's input, and answers with
 * what is then on the screen. The tests compare those answers with the name stored in the profile
 * after the copies have quit.
 */
#include "core/files.h"
#include "core/log.h"
#include "data/pdata.h"
#include "frontend/home_manager.h"
#include "playtest/hands.h"
#include "store/store.h"
#include "ui/text_input.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace toehold::playtest {
namespace {

/// A copy of the game in a process of its own, played from the other end of a line by what a player would do.
/// It answers each request with what the player then sees.
class Copy {
public:
    explicit Copy(const std::filesystem::path& folder) {
        int ends[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
        const timeval patience{.tv_sec = 120, .tv_usec = 0};
        // Only the test's end has a time limit: `hear` gives up on a silent copy after two
        // minutes, while a copy may wait for its next request without end.
        setsockopt(ends[0], SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        id_ = fork();
        line_ = ends[id_ == 0];
        close(ends[id_ != 0]);
        // `play` never returns, so only the test's process gets past this line.
        if (id_ == 0) play(folder);
        seen = hear();
    }
    // A duplicate of this object would kill the same process and close the same line a second
    // time.
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    ~Copy() {
        // `quit` and `crash` leave 0 in `id_`, and kill(0, ...) would reach the test's whole
        // process group.
        if (id_ > 0) ::kill(id_, SIGKILL), waitpid(id_, nullptr, 0);
        close(line_);
    }

    /// Returns what the player sees afterwards.
    const std::string& ask(const std::string& request) {
        say(request);
        return seen = hear();
    }
    /// As the player closes the window. Returns the exit status.
    int quit() {
        say("quit");
        int status = -1;
        waitpid(std::exchange(id_, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void crash() {
        const pid_t id = std::exchange(id_, 0);
        ::kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }

    std::string seen; ///< "home NAME", "in use" or a failure

private:
    void say(const std::string& words) const { send(line_, (words + "\n").data(), words.size() + 1, MSG_NOSIGNAL); }
    // A closed line or the time limit also ends the loop, so an empty string means that nothing
    // was heard.
    std::string hear() const {
        std::string heard;
        for (char letter = 0; recv(line_, &letter, 1, 0) == 1 && letter != '\n';) heard += letter;
        return heard;
    }

    static std::string look(Playtest& test) {
        if (test.isShown("InUse/Notice")) return "in use";
        if (test.isShown("Menu")) return "home " + test.text("ProfileButton");
        return "neither home nor the notice";
    }

    static void rename(Playtest& test, Hands& hands, std::string_view name) {
        for (const char* button : {"ProfileButton", "Profile/Edit", "EditName", "NameEditor/Field"}) hands.tap(button);
        // The size is taken once, before the first strike changes the text: 3 strikes for "Ana".
        for (size_t left = test.object("NameEditor/Field").get<TextInput>()->text().size(); left > 0; --left)
            hands.strike(Key::Backspace);
        hands.type(name);
        for (const char* button : {"NameEditor/Save", "StepBack", "Profile/Back"}) hands.tap(button);
    }

    [[noreturn]] void play(const std::filesystem::path& folder) const {
        try {
            log::setThreshold(log::Level::Error);
            Playtest test({.dataFolder = folder});
            Hands hands(test);
            test.launch({.scene = "HomeScene"});
            test.waitFor("home or the notice", [&] { return look(test).find("neither") == std::string::npos; });
            test.wait(0.5f);
            // The first `say` is the answer that the constructor waits for.
            for (say(look(test));;) {
                const std::string request = hear();
                if (request.empty()) _exit(1); // the test has gone
                const bool atHome = HomeManager::ins != nullptr;
                if (request == "quit") {
                    if (!atHome) hands.tap("InUse/Notice/Quit");
                    test.check(atHome || world().isQuitting(), "the notice's button to quit");
                    test.quit();
                    // The one way to status 0, so that a failure or a lost line shows in what
                    // `quit` returns.
                    _exit(0);
                }
                if (atHome && request.starts_with("rename ")) rename(test, hands, request.substr(7));
                if (atHome && request == "toggle the gyroscope")
                    for (const char* button : {"SettingsButton", "Gyroscope", "Settings/Back"}) hands.tap(button);
                // A copy that shows the notice skips both changes above and still answers, with
                // "in use".
                say(look(test));
            }
        } catch (const std::exception& error) {
            say(std::string("failed: ") + error.what());
        }
        _exit(1);
    }

    pid_t id_;
    int line_;
};

class TwoCopies : public testing::Test {
protected:
    TwoCopies() {
        Store profile;
        profile.open(folder.path() / "profile.db");
        profile.setString("username", "Ana");
    }

    std::string savedName() const {
        Store profile;
        profile.open(folder.path() / "profile.db");
        return profile.getString("username");
    }

    TemporaryFolder folder;
};

TEST_F(TwoCopies, TheSecondSaysSoAndTheFirstKeepsThePlayersLastSavedName) {
    for (const bool firstQuitsFirst : {true, false}) {
        SCOPED_TRACE(firstQuitsFirst ? "the first quits first" : "the second quits first");
        // Read from the file, since the second pass starts with the name that the first one saved.
        std::string lastSeenSaved = savedName();
        Copy first(folder.path());
        // The first constructor returns only after that copy has reported what it shows, so it has
        // the folder before this one starts.
        Copy second(folder.path());
        ASSERT_EQ(first.seen, "home " + lastSeenSaved);
        EXPECT_EQ(second.seen, "in use");

        // Each copy that shows the profile takes a new name, and then the first changes something else.
        for (Copy* copy : {&first, &second}) {
            const std::string name = copy == &first ? "Juniper" : "Kestrel";
            // A name counts only if the copy then shows it; the answer "in use" leaves the
            // expected name as it was.
            if (copy->ask("rename " + name) == "home " + name) lastSeenSaved = name;
        }
        EXPECT_EQ(lastSeenSaved, "Juniper");
        EXPECT_EQ(first.ask("toggle the gyroscope"), "home Juniper");

        for (Copy* copy : firstQuitsFirst ? std::array{&first, &second} : std::array{&second, &first})
            EXPECT_EQ(copy->quit(), 0);
        EXPECT_EQ(savedName(), lastSeenSaved);
    }
}

TEST_F(TwoCopies, TheFolderIsFreeOnceTheFirstHasQuitOrCrashed) {
    for (const bool crashes : {false, true}) {
        SCOPED_TRACE(crashes ? "after a crash" : "after a quit");
        Copy first(folder.path());
        ASSERT_EQ(first.seen, "home Ana");
        if (crashes) first.crash();
        else EXPECT_EQ(first.quit(), 0);
        // Both ways of ending have waited for the earlier process, so it is gone before this one
        // starts.
        Copy next(folder.path());
        EXPECT_EQ(next.seen, "home Ana");
        EXPECT_EQ(next.quit(), 0);
    }
}

} // namespace
} // namespace toehold::playtest
