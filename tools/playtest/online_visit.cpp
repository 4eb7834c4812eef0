/*
 * Runs a services process on a database in a temporary folder, and takes a new player through the
 * game's first screens. The steps build on one another: signUp ends in waitForHome, and
 * cloudProfile reads back what play has uploaded.
 */
#include "playtest/online_visit.h"

#include "data/daily_reward_system.h"
#include "data/pdata.h"
#include "frontend/home_manager.h"
#include "online/online.h"
#include "playtest/hands.h"
#include "ui/pointer.h"

namespace toehold::playtest {

namespace {

std::filesystem::path program() { return programFolder() / "toehold-services"; }
std::string databaseIn(const TemporaryFolder& folder) { return "sqlite:" + (folder.path() / "services.db").string(); }

} // namespace

HostedServices::HostedServices(std::vector<std::string> options) { reconfigure(std::move(options)); }

// Emplacing destroys the earlier OwnServices before it builds the next. The database outlives it
// because folder_ belongs to this object.
void HostedServices::reconfigure(std::vector<std::string> options) {
    services_.emplace(program(), databaseIn(folder_), std::move(options)).keepPort = true;
}

// A second process changes the setting through the shared database file, and this waits up to a
// minute for it to exit with 0.
void HostedServices::setMaintenance(bool on) const {
    ChildProcess command(program(), {"maintenance", on ? "on" : "off", "--db", databaseIn(folder_)});
    if (command.wait(std::chrono::minutes(1)) != 0) throw Failure("the operator's command failed");
}

void signUp(Playtest& test, std::string_view name) {
    Hands hands(test);
    test.waitFor(
        "the name entry", [&] { return test.isShown("NameEntry"); }, 60);
    hands.type(name);
    hands.tap("SaveName");
    // The intro may be over before the button can be reached. The handle is then empty, which ends
    // the wait and skips the tap.
    const Handle<Object> skip = &test.object("Skip");
    test.waitFor(
        "the intro", [&] { return !skip || isReachable(*skip); }, 60);
    if (skip) hands.tap(*skip);
    waitForHome(test);
}

void waitForHome(Playtest& test) {
    test.waitFor(
        "the home scene", [] { return HomeManager::ins && DailyRewardSystem::instance->ready; }, 60);
    test.wait(0.1f);
}

void followTutorial(Playtest& test) {
    for (const char* button : {"BonusStep/Collect", "CharactersButton", "SelectButton", "Shop/Back"})
        Hands(test).tap(button);
}

DatabaseProfile cloudProfile(Playtest& test) {
    DocumentStore& documents = online().documents();
    // Reading before the pending writes are through could return an older document.
    test.waitFor(
        "the uploads", [&] { return !documents.isWriting(); }, 60);
    const auto download = documents.read("users2", PDATA::GooglePlayId);
    test.waitFor(
        "the profile", [&] { return download.isReady(); }, 60);
    test.check(download.result()->has_value(), "a profile in the cloud");
    return *DatabaseProfile::read(**download.result());
}

} // namespace toehold::playtest
