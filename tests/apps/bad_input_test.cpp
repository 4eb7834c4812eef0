/*
 * Starts the built programs from a shell with wrong arguments or broken assets, and checks the
 * exit code and the lines they print. Each test passes a command line to `run`, which executes it
 * in a bare environment and returns an `Ending`. The asset test works on a copy of the game, so
 * that it can break files freely.
 */
#include "core/assets.h"
#include "core/child_process.h"
#include "core/files.h"

#include <gmock/gmock.h>

namespace toehold {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Matches;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

class BadInput : public ::testing::Test {
protected:
    struct Ending {
        std::optional<int> code;
        std::vector<std::string> lines; ///< of both outputs
    };

    /// Runs a shell command among the programs, with no display, no sound card and a home of its own.
    Ending run(const std::string& command, const fs::path& programs = programFolder()) const {
        // Only `programs` is on the PATH, so a command finds these programs and no installed ones,
        // and the shell itself needs its full path. A variable set within `command` overrides the
        // one given here.
        ChildProcess shell("env", {"--unset=DISPLAY", "--unset=XDG_DATA_HOME", "HOME=" + home.path().string(),
                                   "PATH=" + programs.string(), "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=alsa",
                                   "ALSA_CONFIG_PATH=/dev/null", "/bin/sh", "-c", command + " 2>&1"});
        Ending ending;
        while (const std::optional<std::string> line = shell.readLine(2min)) ending.lines.push_back(*line);
        ending.code = shell.wait(1min);
        return ending;
    }

    TemporaryFolder home;
};

TEST_F(BadInput, EveryProgramHasHelpAndRefusesAnUnknownArgument) {
    for (const std::string tool : {"", "-server", "-services", "-playtest", "-bake", "-shot", "-strip"}) {
        const std::string program = "toehold" + tool;
        const Ending help = run(program + " --help"), refusal = run(program + " --bogus");
        EXPECT_EQ(help.code, 0) << program;
        EXPECT_THAT(help.lines, Contains(StartsWith("Usage: " + program)));
        EXPECT_EQ(refusal.code, 2) << program;
        // ElementsAre with one matcher allows exactly one line, so a refusal that also prints the
        // usage fails.
        EXPECT_THAT(refusal.lines, ElementsAre(StartsWith(program + ": ")));
    }
}

TEST_F(BadInput, AMistakeGivesOneLineAndAFailure) {
    // The shell expands $HOME to the temporary home. The game's two cases with a bad option must
    // complain of that option, although the display is missing too.
    const std::pair<const char*, const char*> cases[] = {
        {"toehold", "there is no display"},
        {"toehold --services example.org:8700", "--services: must begin with http"},
        {"toehold --data-dir /dev/null/profile", "--data-dir: \"/dev/null/profile\""},
        {"toehold-server --port 70000", "--port"},
        {"toehold-server --port 0 --map Atlantis", "no race map \"Atlantis\""},
        {"toehold-services --db profiles", "must be given as sqlite:PATH, or as PostgreSQL's postgresql://"},
        {"toehold-services --db sqlite:$HOME/a.db --listen 8700", "HOST:PORT"},
        {"toehold-playtest picnic", "no scenario \"picnic\""},
        {"toehold-bake --project $HOME", "there is no assets/"},
    };
    for (const auto& [command, complaint] : cases) {
        const Ending ending = run(command);
        // An empty code compares less than 0, so a program without an exit code fails here too.
        EXPECT_GT(ending.code, 0) << command;
        EXPECT_THAT(ending.lines, ElementsAre(HasSubstr(complaint))) << command;
    }
}

TEST_F(BadInput, AMissingOrDamagedAssetEndsTheGameWithALineThatNamesIt) {
    // The game looks for its assets beside the folder that it runs from.
    const fs::path programs = home.path() / "bin", assets = home.path() / "assets";
    fs::create_directory(programs);
    for (const char* program : {"toehold", "toehold-services"}) fs::copy(programFolder() / program, programs);
    fs::copy(assetPath(""), assets, fs::copy_options::recursive);

    for (const std::string file : {"scenes/Playground.json", "models/characters/pip.glb", "sounds/sea.wav"}) {
        const std::string whole = readFile(assets / file);
        for (const bool missing : {true, false}) {
            if (missing) fs::remove(assets / file);
            else writeFile(assets / file, whole.substr(0, whole.size() / 2));
            // The offscreen driver replaces the x11 one from `run`, with which the missing display
            // would be the complaint.
            Ending ending = run("SDL_VIDEODRIVER=offscreen toehold --scene Playground", programs);
            EXPECT_EQ(ending.code, 1) << file;
            // Drops log lines such as "12:00:01.5 info: ready"; an error in the log stays and
            // fails the check for a single line.
            std::erase_if(ending.lines, Matches(MatchesRegex("[0-9:.]+ (info|warning): .*")));
            EXPECT_THAT(ending.lines, ElementsAre(AllOf(StartsWith("toehold: "), HasSubstr(file + ": "))));
        }
        // Restored so that the next file is the only broken one.
        writeFile(assets / file, whole);
    }
}

} // namespace
} // namespace toehold
