/*
 * Builds the online parts around one link to the services, drives them from the frame phases, and
 * winds them down at exit. It also holds the step that replaces this process with a newer
 * installed update. Without a data folder, the constructor leaves the link without services.
 */
#include "online/online.h"

#include "core/log.h"
#include "core/version.h"

#include <cstring>
#include <thread>
#include <unistd.h>

namespace toehold {

namespace {

using namespace std::chrono_literals;

constexpr auto lastWritesPatience = 3s;
constexpr const char* keyFile = "player.key";
constexpr const char* updatesFolder = "updates";

Version runningVersion() { return parseVersion(gameVersion()).value(); }

} // namespace

Online::Online(const Setup& setup)
    : settings_(OnlineSettings::load(setup.dataFolder)), account_(link_, setup.dataFolder / keyFile),
      documents_(account_), matchmaking_(account_, link_),
      updates_(link_, setup.dataFolder / updatesFolder, runningVersion(), settings_.releaseKey),
      consent_(settings_.consentRequired) {
    if (setup.dataFolder.empty()) return;
    std::error_code failsTheSignIn;
    std::filesystem::create_directories(setup.dataFolder, failsTheSignIn);
    // An address in the setup wins over the one in the settings; with neither, the game uses its
    // own services program with a database in the data folder.
    if (const std::string url = setup.services.empty() ? settings_.services : setup.services; !url.empty())
        link_.use(url);
    else
        link_.use(std::make_unique<OwnServices>(programFolder() / "toehold-services",
                                                "sqlite:" + (setup.dataFolder / "services.db").string(),
                                                setup.ownServicesOptions));
}

Online::~Online() {
    const auto deadline = std::chrono::steady_clock::now() + lastWritesPatience;
    // Answers arrive through link_.update(), so the loop has to keep calling it for the last
    // writes to finish. It gives up after three seconds.
    while (documents_.isWriting() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
        link_.update();
    }
    link_.close(); // ends every waiting request while the clients that made them still exist
}

void Online::run(Phase phase) {
    if (phase == Phase::Receive) {
        link_.update();
        updates_.update();
        if (updates_.isRestartDue()) world().quit();
    } else if (phase == Phase::EndOfFrame) {
        frameEnded();
    }
}

void handOverToUpdate(const std::filesystem::path& dataFolder, char** arguments) {
    const InstalledReleases installed(dataFolder / updatesFolder);
    const std::optional<Version> newest = installed.newest();
    // An empty optional compares less than any version, so this also returns when nothing is
    // installed.
    if (newest <= runningVersion()) return;
    const std::filesystem::path program = installed.programOf(*newest);
    // Without this check, an update that reports an older version than its folder's name would
    // start itself over and over.
    if (std::error_code missing; std::filesystem::equivalent(program.parent_path(), programFolder(), missing)) return;
    // On success execv does not return, so the next line runs only when the start failed, and the
    // present program then carries on.
    execv(program.c_str(), arguments);
    log::error("cannot start the update {}: {}", program.string(), std::strerror(errno));
}

} // namespace toehold
