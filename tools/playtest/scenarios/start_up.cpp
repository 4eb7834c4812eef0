/*
 * Drives the game through its first minutes in three scenarios and compares the profile on the
 * device with the one in the cloud. The first goes from an unused data folder through name, intro,
 * tutorial and a run, then launches again on the same data. The other two host their own services,
 * so that they can take them down mid-way, bring them back and check what survived. The steps lean
 * on one another: waits bring the game to the state that the next tap or check needs, and the
 * initialiser at the end registers the scenarios.
 */
#include "data/firebase_data_handler.h"
#include "data/pdata.h"
#include "online/online.h"
#include "playtest/course_run.h"
#include "playtest/online_visit.h"
#include "playtest/scenario.h"
#include "ui/button.h"
#include "video/video_player.h"

namespace toehold::playtest {
namespace {

// Reads the running game's own state through the handler's instance, so call it only while the
// game runs. The result is a value, which lets returning() keep it across a quit and a new launch.
DatabaseProfile localProfile() {
    return DatabaseProfile::ofThisPlayer(FirebaseDataHandler::instance->leaderboardversion);
}

void enterName(Playtest& test, Hands& hands) {
    test.waitFor(
        "the name entry", [&] { return test.isShown("NameEntry"); }, 60);
    // "Zö" is two letters but three bytes in UTF-8, so a length counted in bytes would let it pass
    // the minimum of three.
    hands.type("Zö");
    hands.tap("SaveName");
    test.wait(0.6f);
    test.shot("refused-name");
    test.check(test.isShown("NameError") && PDATA::Username().empty(), "a name of two letters to be refused");
    test.checkEqual(test.text("NameError"), "Usernames must be 3-15 characters", "the error line");

    // The field still holds "Zö", so this makes "Zöe <size=9>": 12 characters, within the limit of
    // 15. The tag must come through as plain text, which firstStart() checks in the cloud.
    hands.tap("NameField");
    hands.type("e <size=9>");
    hands.tap("SaveName");
    test.check(!test.isShown("NameEntry"), "the name to be taken");
}

void watchIntro(Playtest& test) {
    // The handle is tested before each read, so a player that has gone lets the wait run out
    // instead of being dereferenced.
    const Handle<VideoPlayer> video = test.object("Intro").get<VideoPlayer>();
    test.waitFor(
        "the intro's middle", [&] { return video && video->frame() > video->frameCount() / 2; }, 30);
    test.shot("intro");
    test.waitFor(
        "the intro's end", [&] { return !test.isShown("Intro"); }, 30);
    test.shot("loading");
}

/// As `./play` does it, on the game's own services.
void firstStart(Playtest& test) {
    const GameLaunch launch{.dataFolder = test.dataFolder() / "not there yet", .needsServices = true};
    test.launch(launch);
    Autopilot pilot(test);
    test.shot("title");
    enterName(test, pilot.hands());
    watchIntro(test);
    waitForHome(test);
    followTutorial(test);
    test.checkEqual(cloudProfile(test).username, "Zöe <size=9>", "the name in the cloud");

    pilot.hands().tap("PlayButton");
    pilot.hands().tap("ClassicButton");
    test.waitFor(
        "the course", [&] { return test.isShown("Gameplay"); }, 60);
    beginRun(pilot);
    pilot.follow(findRoute());
    finishRun(pilot);
    pilot.hands().tap("Win/Home");
    waitForHome(test);
    test.shot("home-again");
    test.check(PDATA::Troffy == 1 && !test.isShown("Tutorial"), "a trophy, and no second tutorial");

    // The same launch means the same data folder, so the game must come home without a name entry,
    // and the trophy run's time must be found on both sides.
    test.launch(launch);
    waitForHome(test);
    test.check(cloudProfile(test) == localProfile() && PDATA::speedrun > 0, "the run to reach the cloud");
}

void returning(Playtest& test) {
    HostedServices services;
    // The address is kept because the next launch happens while the services are down. It has to
    // hold for the restarted ones too, as the result of the second start() is not used.
    const std::string address = services.start();
    test.launch({.servicesAddress = address});
    signUp(test, "Renée");
    followTutorial(test);
    // A character other than 0 shows that the tutorial's purchase went through, so the later
    // comparison covers more than a fresh profile.
    const DatabaseProfile before = localProfile();
    test.check(before.character != 0 && cloudProfile(test) == before, "the purchase to reach the cloud");
    test.quit();

    const TemporaryFolder newDevice;
    // Only the key moves to the new device. Whatever else the profile holds has to come from the
    // cloud.
    copy(test.dataFolder() / "player.key", newDevice.path());
    services.crash();
    test.launch({.dataFolder = newDevice.path(), .servicesAddress = address});
    test.waitFor(
        "the notice", [&] { return test.isShown("Offline"); }, 60);
    // Gives a name entry time to turn up wrongly behind the notice before its absence is checked.
    test.wait(5);
    test.shot("services-down");
    test.check(PDATA::GooglePlayId().empty() && !test.isShown("NameEntry"), "not to be taken for a new player");

    services.start();
    waitForHome(test);
    test.shot("restored");
    test.check(localProfile() == before && PDATA::IsthisUnlock(before.character), "the whole profile to be back");
    test.check(cloudProfile(test) == before, "the cloud profile to be unharmed");
    test.check(!test.isShown("Tutorial"), "no tutorial");
    test.quit();
}

void expectRace(Playtest& test, bool open) {
    test.waitFor(
        "the settings", [] { return FirebaseDataHandler::instance->IsGameSettingLoaded; }, 60);
    Hands(test).tap("PlayButton");
    test.wait(1);
    test.shot(open ? "race-open" : "maintenance");
    test.checkEqual(test.object("MultiplayerButton").get<Button>()->interactable, open, "whether the race is open");
    test.checkEqual(test.isShown("MultiplayerButton/Maintenance"), !open, "whether the race is badged");
}

void offline(Playtest& test) {
    HostedServices services;
    const GameLaunch launch{.servicesAddress = services.start()};
    Hands hands(test);
    test.launch(launch);
    signUp(test, "Ana");
    followTutorial(test);
    const int uploadedCoins = cloudProfile(test).Coin;

    // The reward is collected in the seconds before the game notices.
    hands.tap("DailyButton");
    // Waiting for a probe to begin and then to end finds the moment just after an answer, which
    // leaves the longest gap before the next one. Waiting for the end alone could succeed at once,
    // between two probes.
    test.waitFor("a probe", [] { return online().isBusy(); });
    test.waitFor(
        "its answer", [] { return !online().isBusy(); }, 60);
    services.crash();
    hands.tap("DailyReward/Collect");
    const int coins = PDATA::Money;
    test.check(coins > uploadedCoins, "the reward to be paid");
    test.waitFor(
        "the notice", [&] { return test.isShown("Offline"); }, 60);
    test.wait(4);
    test.shot("offline");
    test.checkEqual(world().clock().timeScale, 0.0f, "the time scale");

    services.start();
    test.waitFor(
        "the notice to go", [&] { return !test.isShown("Offline"); }, 60);
    test.checkEqual(world().clock().timeScale, 1.0f, "the time scale");
    expectRace(test, true);

    services.setMaintenance(true);
    test.launch(launch);
    waitForHome(test);
    test.checkEqual(cloudProfile(test).Coin, coins, "the balance in the cloud");
    expectRace(test, false);
    test.quit();
}

// Runs during static initialisation. The && stops at the first registration that returns false,
// and the later ones are then not tried.
const bool registered =
    registerScenario({"first-start", "a new player's name, intro, tutorial and first Classic run", firstStart}) &&
    registerScenario({"returning", "a new device gets the profile back once the services are up", returning}) &&
    registerScenario({"offline", "the services go away and come back, and then go into maintenance", offline});

} // namespace
} // namespace toehold::playtest
