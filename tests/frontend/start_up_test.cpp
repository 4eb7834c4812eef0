/*
 * Follows the start of the game from the update check through the profile lookup and the name
 * entry to the intro and the home scene. The tests prepare the services, the saved data and the
 * release settings first, then launch and wait for a named part of the screen. Updates are
 * published with a real signing key and pass through download, check and installation. Consent and
 * advertising, which also belong to the start, are tested at the end.
 */
#include "support/cloud_test.h"

#include "frontend/ads_controller.h"
#include "frontend/inapp_update_checker.h"
#include "frontend/player_name.h"
#include "frontend/starting_script.h"
#include "support/full_disk.h"
#include "support/release_archive.h"
#include "ui/button.h"
#include "ui/slider.h"
#include "ui/text_input.h"
#include "video/video_player.h"

namespace toehold {
namespace {

namespace fs = std::filesystem;

class StartUp : public CloudTest {
protected:
    void launch() {
        // An empty home scene takes the place of the real one, so that arriving there brings none
        // of the menus with it.
        addAsset("scenes/HomeScene.json", R"({"objects": []})");
        boot();
        scenes().open("StartUp");
    }

    // Has to be called before launch or connect, so that the settings are there when the game goes
    // online.
    void configure(const nlohmann::json& settings) { writeFile(data.path() / "online.json", settings.dump()); }

    bool comesUp(std::string_view path) const {
        const bool shown = runOnlineUntil([&] { return isShown(path); });
        // The wait lets the animation finish, so that a tap that follows lands on a button in its
        // final place.
        runFor(0.5f); // it pops in
        return shown;
    }
    bool reachesHome() const {
        return runOnlineUntil([] { return scenes().currentName() == "HomeScene"; });
    }

    /// Publishes a release whose game is a script, and returns the key that it is signed with.
    std::string publish(const std::string& version) {
        const std::string key = operate({"release-key", data.path() / "release.key"});
        operate({"publish", version, packRelease(data.path(), version, key), "--key", data.path() / "release.key"});
        return key;
    }

    // Reads the folder of installed releases afresh on each call and gives nothing when it holds
    // none.
    std::optional<Version> installed() const { return InstalledReleases(data.path() / "updates").newest(); }
};

TEST_F(StartUp, ANameHasThreeToFifteenCharacters) {
    launch();
    ASSERT_TRUE(comesUp("NameEntry"));
    // The first name has two characters but four bytes, so a count of bytes would let it through.
    // The second has sixteen characters, one too many.
    for (const char* name : {"éé", "sixteen letters!"}) {
        the<TextInput>("NameField").setText(name);
        tap("SaveName");
        runFor(2.5f);
        EXPECT_TRUE(isShown("NameError")) << "the second press starts the line afresh";
    }
    // The error is still there 2.5 seconds after a press and gone after about 3.1. Had the second
    // press not restarted its time, it would have vanished during the second wait.
    runFor(0.6f);
    EXPECT_FALSE(isShown("NameError"));
    EXPECT_EQ(PDATA::Username(), "");

    scenes().open("StartUp");
    ASSERT_TRUE(comesUp("NameEntry")) << "a player who quit here is asked again";
    // The space in front is saved with the rest, and Enter does the same as the button.
    the<TextInput>("NameField").setText(" éééééééééééééé");
    strike(Key::Enter);
    EXPECT_EQ(PDATA::Username(), " éééééééééééééé");
}

TEST_F(StartUp, ANameTakesNothingThatTheServicesOrTheRaceWouldRefuse) {
    launch();
    ASSERT_TRUE(comesUp("NameEntry"));
    tap("NameField");
    // Holds a right-to-left override, a control character and a right-to-left mark. All three are
    // dropped, which leaves "Pip!" both here and in the cloud.
    input().type("\u202EPip\u0085\u200F!"); // as a paste would bring it
    tap("SaveName");
    settle();
    EXPECT_EQ(PDATA::Username(), "Pip!");
    EXPECT_EQ(self().profile()["username"], "Pip!");
    EXPECT_FALSE(isValidPlayerName("Pip\u200F")) << "nor is such a name saved from anywhere else";
}

TEST_F(StartUp, SkipAndTheVideosEndTogetherLoadHomeOnce) {
    launch();
    ASSERT_TRUE(comesUp("NameEntry"));
    VideoPlayer& video = the<VideoPlayer>("Intro");
    // Stopping the video makes it unprepared again, so the notice has to cover the gap until a
    // picture is ready.
    video.stop();
    the<TextInput>("NameField").setText("Ana");
    tap("SaveName");
    EXPECT_TRUE(isShown("Preparing") && !isShown("Film"));
    video.prepare();
    step();
    EXPECT_TRUE(!isShown("Preparing") && isShown("Film"));

    int loads = 0;
    scenes().changed.subscribe(&cloud(), [&] { ++loads; });
    // The end of the film and the press on Skip come with no step between them, and both ask for
    // the home scene.
    video.onEnd(video);
    the<Button>("Skip").onClick();
    ASSERT_TRUE(reachesHome());
    runFor(1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(store().has("tutorial"));
}

TEST_F(StartUp, AFailedLookupShowsANoticeAndIsTriedAgain) {
    // The unreadable character string makes the lookup fail until the profile is replaced below.
    // No tap follows, so the second attempt comes by itself.
    self().upload({{"username", "Ana"}, {"CharacterString", "?"}});
    store().setInt("tutorial", 1);
    launch();
    ASSERT_TRUE(comesUp("LookupNotice"));
    self().upload({{"username", "Ana"}});
    ASSERT_TRUE(reachesHome());
    EXPECT_EQ(PDATA::Username(), "Ana");
    // A player whose profile was found is not new, and the mark set above is cleared.
    EXPECT_FALSE(store().has("tutorial"));
}

TEST_F(StartUp, AfterAFewFailedLookupsThePlayerMayPlayOnHere) {
    const nlohmann::json damaged{{"username", "Ana"}, {"CharacterString", "?"}};
    self().upload(damaged);
    launch();
    ASSERT_TRUE(comesUp("LocalPlayOffer"));
    // Three failures bring the offer, and trying again allows three more before it returns.
    EXPECT_EQ(log.count("the profile lookup failed"), 3);
    tap("LocalPlayOffer/TryAgain");
    ASSERT_TRUE(comesUp("LookupNotice"));
    ASSERT_TRUE(comesUp("LocalPlayOffer"));
    EXPECT_EQ(log.count("the profile lookup failed"), 6);

    tap("LocalPlayOffer/PlayHere");
    ASSERT_TRUE(comesUp("NameEntry")) << "this device has no profile of its own yet";
    the<TextInput>("NameField").setText("Bob");
    tap("SaveName");
    PDATA::Money = 40;
    settle();
    // Neither the new name nor the coins may be uploaded, since they would overwrite a profile
    // that could still be repaired.
    EXPECT_EQ(self().profile(), damaged) << "the cloud profile is left as it was";
    EXPECT_EQ(PDATA::GooglePlayId(), "") << "so that the next start looks for it again";
    EXPECT_FALSE(isShown("LookupNotice") || isShown("LocalPlayOffer"));
}

TEST_F(StartUp, AFirstStartOnAFullDiskSaysWhyItWaitsAndGoesOnOnceThereIsRoom) {
    addAsset("scenes/HomeScene.json", R"({"objects": []})");
    connect();
    // Kept in an optional so that the disk can be freed in the middle of the test. It fills after
    // connecting but before the services are spawned, so their first writes already fail.
    std::optional<FullDisk> full(std::in_place);
    world().spawn(Template::named("surviving_services"));
    scenes().open("StartUp");
    ASSERT_TRUE(comesUp("NoRoom"));
    runFor(3);
    EXPECT_TRUE(isShown("NoRoom") && !isShown("NameEntry"));
    full.reset();
    ASSERT_TRUE(comesUp("NameEntry"));
    EXPECT_FALSE(isShown("NoRoom"));
}

TEST_F(StartUp, AKnownPlayerIsUploadedWithoutALookup) {
    // The cloud holds another name, which a lookup would have brought back over the local one.
    self().upload({{"username", "Stale"}});
    PDATA::GooglePlayId = self().id();
    PDATA::Username = "Fresh";
    configure({{"releaseKey", publish("0.9.0")}});
    launch();
    ASSERT_TRUE(reachesHome());
    settle();
    EXPECT_EQ(self().profile()["username"], "Fresh");
    EXPECT_EQ(log.count("no update found"), 1) << "the release is older than the game";
}

TEST_F(StartUp, TheLoadingBarShowsHowMuchOfHomeIsBuilt) {
    PDATA::GooglePlayId = self().id();
    PDATA::Username = "Ana";
    launch();
    ASSERT_TRUE(runOnlineUntil([] { return isShown("Loading"); }));
    std::vector<std::string> shown;
    while (scenes().currentName() == "StartUp") {
        const float bar = the<Slider>("Loading/Bar").value();
        shown.push_back(textOf("Loading/Percentage"));
        // The text is the bar's own value rounded to a whole number, so a bar at 0.467 reads
        // "47%".
        EXPECT_EQ(shown.back(), fmt::format("{:.0f}%", bar * 100));
        step();
    }
    // A load is built at nine tenths of the way, and the home scene is drawn in place of the frame that shows it whole.
    EXPECT_EQ(shown.front(), "0%");
    EXPECT_THAT(shown, testing::Contains("47%"));
    EXPECT_EQ(shown.back(), "93%");
}

TEST_F(StartUp, ASignedUpdateIsInstalledAndTakesOver) {
    configure({{"releaseKey", publish("99.0.0")}});
    launch();
    ASSERT_TRUE(comesUp("Offer"));
    // The name entry would have come up in this time if the offer did not hold the start back.
    runFor(3);
    settle();
    EXPECT_FALSE(isShown("NameEntry")) << "the start-up waits";
    tap("Download");
    EXPECT_TRUE(isShown("Downloading"));
    ASSERT_TRUE(runOnlineUntil([] { return world().isQuitting(); }));
    EXPECT_TRUE(online().updates().isRestartDue());
    EXPECT_EQ(installed(), (Version{99, 0, 0}));
    // Once installed, the release is no longer offered as something newer.
    EXPECT_EQ(*await(online().updates().check()), std::nullopt);

    // Starting the old program now runs the installed release, whose script prints its version and
    // the arguments handed on to it.
    ChildProcess game(programFolder() / "toehold", {"--data-dir", data.path()});
    EXPECT_EQ(game.readLine(std::chrono::minutes(1)), "99.0.0 --data-dir " + data.path().string());
}

TEST_F(StartUp, AnUpdateThatFailsItsCheckIsRefusedOnceAndTheGamePlaysOn) {
    publish("99.0.0");
    // The game expects a different key from the one that signed the release, so the download
    // succeeds and the check after it fails.
    configure({{"releaseKey", KeyPair::generate().publicKey()}});
    launch();
    ASSERT_TRUE(comesUp("Offer"));
    tap("Download");
    ASSERT_TRUE(comesUp("UpdateRefused"));
    EXPECT_FALSE(isShown("Update") || isShown("NameEntry")) << "the player hears why before the game goes on";
    EXPECT_EQ(log.count("flexible update error"), 1);
    tap("UpdateRefused/PlayOn");
    ASSERT_TRUE(comesUp("NameEntry"));
    EXPECT_FALSE(isShown("Update") || isShown("UpdateRefused") || world().isQuitting());
    EXPECT_EQ(installed(), std::nullopt);

    scenes().open("StartUp");
    ASSERT_TRUE(comesUp("NameEntry")) << "the refused release is not offered again";
    EXPECT_FALSE(isShown("Update") || isShown("UpdateRefused"));
    // One line comes from playing on after the refusal and one from this second start.
    EXPECT_EQ(log.count("no update found"), 2);

    // The refusal covers one version only. The key still does not match, but the offer comes
    // before the check that would notice.
    publish("99.0.1");
    scenes().open("StartUp");
    EXPECT_TRUE(comesUp("Offer")) << "a new release is";
}

TEST(DownloadProgress, IsCutToAWholePerCent) {
    // Rounding would turn 0.375 into 38 and show 100 at 0.999, before the download is complete.
    const std::pair<float, const char*> cases[] = {
        {0, "0 / 100"}, {0.375f, "37 / 100"}, {0.999f, "99 / 100"}, {1, "100 / 100"}};
    for (const auto& [share, text] : cases) EXPECT_EQ(downloadProgressText(share), text);
}

TEST_F(StartUp, AnAlteredArchiveOrVersionIsNeverInstalled) {
    configure({{"releaseKey", publish("99.0.0")}});
    connect();
    Updates& updates = online().updates();
    const Release release = await(updates.check())->value();

    Release renumbered = release;
    // The archive is untouched, but the version is part of what is checked, so a release under
    // another number is refused.
    renumbered.version = "100.0.0";
    ASSERT_TRUE(await(updates.download(renumbered).request));
    EXPECT_FALSE(await(updates.complete()));

    const Updates::Download download = updates.download(release);
    ASSERT_TRUE(await(download.request));
    EXPECT_EQ(download.progress(), 1);
    publish("99.0.1");
    // This archive was properly published too, but it is not the one that the release describes.
    fs::copy(data.path() / "release-99.0.1.tar.gz", data.path() / "updates/download",
             fs::copy_options::overwrite_existing);
    EXPECT_FALSE(await(updates.complete()));
    EXPECT_EQ(installed(), std::nullopt);
}

TEST_F(StartUp, ConsentIsAskedOnce) {
    configure({{"consentRequired", true}});
    connect();
    open(R"({"template": "services/consent"})");
    ASSERT_TRUE(comesUp("ConsentForm"));
    tap("Refuse");
    step(5);
    EXPECT_FALSE(isShown("ConsentForm"));
    open(R"({"template": "services/consent"})");
    step(5);
    EXPECT_FALSE(isShown("ConsentForm"));
    // This status means that the question was answered. It is reached here by a refusal.
    EXPECT_EQ(online().consent().status(), Consent::Status::Obtained);
}

TEST_F(StartUp, TheFirstAdsControllerStaysAndItsBlockerLiftsByItself) {
    launch();
    step();
    const Handle<AdsController> first = AdsController::instance;
    // With the flag cleared, a second controller has every reason to start the advertising, and it
    // must be removed before it does so.
    AdsController::_isInitialized = false; // as after a start that the service never answered
    const int starts = log.count("advertising is starting");
    const Handle<Object> second = world().spawn(Template::named("services/advertising"));
    step();
    EXPECT_EQ(log.count("advertising is starting"), starts) << "the copy on its way out started it again";
    first->EnableTouchBlocker(true);
    runFor(5);
    first->EnableTouchBlocker(true);
    // The blocker is still up 1.9 seconds after the second call and has lifted by 2.1 seconds,
    // with nobody switching it off.
    runFor(1.9f);
    EXPECT_TRUE(first->fullscreenblocker->isActive());
    runFor(0.2f);
    EXPECT_FALSE(first->fullscreenblocker->isActive() || second);
    EXPECT_EQ(AdsController::instance, first);
}

} // namespace
} // namespace toehold
