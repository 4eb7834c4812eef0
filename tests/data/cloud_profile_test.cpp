/*
 * Checks that the player's profile travels correctly between the device and the cloud: restoring,
 * creating, uploading, deleting and reading the maintenance flag. Tests prepare the local values
 * or the stored document, boot the game, let the requests settle and then compare both sides.
 * Counted log messages show how many uploads ran or failed, so the wording of those messages
 * matters here. Several tests stop and start the services to see what waits and what fails.
 */
#include "support/cloud_test.h"

#include "data/database_profile.h"

namespace toehold {
namespace {

using nlohmann::json;

// A complete profile. Its numbers all differ, so two fields swapped on the way would show, and the
// name has a letter outside ASCII. Some keys differ from the local names: Coin is Money on the
// device and win is Troffy.
const json veteran{
    {"username", "Zoë"},
    {"win", 3},
    {"multiplayerwin", 4},
    {"url", "youtu.be/zoe"},
    {"character", 7},
    {"speedrun", 125},
    {"achievement", 2},
    {"lbversion", 1},
    {"Coin", 900},
    {"Fallinwater", 5},
    {"Jumpingg", 6},
    {"CharacterString", "0_1_2_7_"},
    {"LedgeGrab", 8},
    {"TotalFeetDitance", 9},
    {"AchievementString", "a_b_"},
};

class CloudProfile : public CloudTest {
protected:
    enum Outcome { Pending, Restored, Created, Failed };

    void start() {
        boot();
        settle();
    }

    // The callbacks write to a local variable, so settle() has to come before the return. If
    // neither is called the result stays Pending, which no test accepts.
    Outcome lookUp() {
        Outcome outcome = Pending;
        cloud().CheckUserExist(
            online().account().userId(), [&](bool exists) { outcome = exists ? Restored : Created; },
            [&] { outcome = Failed; });
        settle();
        return outcome;
    }
};

TEST_F(CloudProfile, ARestoreBringsEverythingBackAndUploadsNothingLess) {
    ASSERT_EQ(self().upload(veteran), 200);
    start();
    // Done twice, since a second restore must neither fail nor change what the first brought. Each
    // is followed by one upload, hence the count of 2 below.
    for (int time = 0; time < 2; ++time) ASSERT_EQ(lookUp(), Restored);

    EXPECT_EQ(PDATA::GooglePlayId(), self().id());
    EXPECT_EQ(std::tuple(PDATA::Troffy(), PDATA::MultiplayerWin(), PDATA::Money(), PDATA::UnlockedAchievementCount()),
              std::tuple(3, 4, 900, 2));
    EXPECT_TRUE(PDATA::IsthisUnlock(7) && PDATA::IsThisAchievementUnlock("b") && !PDATA::IsthisUnlock(3));
    EXPECT_EQ(log.count("database update succesfully :)"), 2);
    // The restore is followed by an upload, so a field lost in reading would be missing from the
    // cloud now.
    EXPECT_EQ(self().profile(), veteran);
}

TEST_F(CloudProfile, ANewPlayersProfileIsUploaded) {
    PDATA::Username = "Local";
    store().setInt("FIRSTTIME", 1);
    start();
    EXPECT_EQ(lookUp(), Created);
    // Creating the profile uses up the first-time mark set above.
    EXPECT_FALSE(store().has("FIRSTTIME"));
    EXPECT_EQ(log.count("Error deleting document: "), 0) << "the device's document never existed";
    EXPECT_EQ(self().profile()["username"], "Local");
    // Compares the number of fields with a complete profile, so a field left out of the upload is
    // noticed.
    EXPECT_EQ(self().profile().size(), veteran.size());
}

TEST_F(CloudProfile, AFailedLookupChangesNothingOnEitherSide) {
    start();
    // Each entry spoils one field of an otherwise good profile. One bad field has to fail the
    // whole lookup, or a half-read profile would mix with local data.
    const json damages[] = {{{"CharacterString", "0_x_"}},
                            {{"CharacterString", "12 x_"}}, // a number and then more, which a parse might stop short of
                            {{"character", 999}},
                            {{"character", -1}}};
    for (const json& damage : damages) {
        json damaged = veteran;
        damaged.update(damage);
        ASSERT_EQ(self().upload(damaged), 200);
        EXPECT_EQ(lookUp(), Failed);
        EXPECT_EQ(PDATA::Username(), "");
        // Changing the coins normally starts an upload. After a failed lookup there is no profile
        // id on the device, so the attempt only logs a problem and the cloud copy stays as it was.
        PDATA::Money = 1;
        settle();
        EXPECT_EQ(self().profile(), damaged);
    }
    services.stop();
    EXPECT_EQ(lookUp(), Failed);
    EXPECT_EQ(PDATA::GooglePlayId(), "");
    // One for each of the four damaged profiles; the lookup with the services stopped adds none.
    EXPECT_EQ(log.count("coin database update problem"), 4);
    EXPECT_FALSE(DatabaseProfile::read({{"Coin", "many"}}));
}

TEST_F(CloudProfile, APurchaseIsUploadedWholeAndOnce) {
    // Uploads need to know the profile they belong to, so the id is set before the purchase.
    PDATA::GooglePlayId = self().id();
    start();
    PDATA::Money = 500;
    // Three changes follow each other without a step between them and must end in a single upload
    // with the final state: 500 - 200 = 300 coins and character 4.
    PDATA::Money -= 200;
    PDATA::UnlockThis(4);
    settle();
    EXPECT_EQ(log.count("database update succesfully :)"), 1);
    EXPECT_EQ(self().profile()["Coin"], 300);
    EXPECT_EQ(self().profile()["CharacterString"], "4_");
}

TEST_F(CloudProfile, AnUploadAskedForBeforeTheSignInWaitsForIt) {
    const std::string id = self().id();
    PDATA::GooglePlayId = id;
    boot();
    services.stop();
    step();
    PDATA::Money = 5;
    settle();
    // Waiting for the sign-in must not be reported as a failure.
    EXPECT_EQ(log.count("coin database update problem") + log.count("database update fail"), 0);
    services.start();
    ASSERT_TRUE(runOnlineUntil([&] { return log.count("database update succesfully :)") == 1; }));
    EXPECT_EQ(self().profile()["Coin"], 5);
}

TEST_F(CloudProfile, ADeletionComesAfterTheUploadBeforeItAndAlwaysCallsBack) {
    PDATA::GooglePlayId = self().id();
    ServicesClient other = stranger();
    ASSERT_EQ(other.upload({{"username", "Other"}}), 200);
    start();
    int callbacks = 0;
    // This starts an upload just before the deletion is asked for. If the upload arrived last it
    // would bring the document back, and the profile would not be null below.
    PDATA::Money = 5;
    // The player's own document, another player's and one that does not exist. Each has to call
    // back, even when refused, or a caller waiting for it would hang.
    for (const std::string& id : {self().id(), other.id(), std::string("nobody")})
        cloud().DeleteDocument(id, [&] { ++callbacks; });
    settle();
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(log.count("Error deleting document: "), 1) << "only the other player's, which is there";
    EXPECT_EQ(self().profile(), nullptr);
    EXPECT_EQ(other.profile()["username"], "Other");
}

TEST_F(CloudProfile, TheMaintenanceFlagIsReadOnceTheServicesAreThere) {
    operate({"maintenance", "on"});
    boot();
    services.stop();
    settle();
    // While the services are away the settings count as not loaded, so the flag has no meaning
    // yet.
    EXPECT_FALSE(cloud().IsGameSettingLoaded);
    services.start();
    ASSERT_TRUE(runOnlineUntil([] { return cloud().IsGameSettingLoaded; }));
    EXPECT_TRUE(cloud()._isserverinmaintnace);

    // A player may read the setting but not write it; the service answers 403 and the failure is
    // logged.
    cloud().PushGameSettings(false);
    settle();
    EXPECT_EQ(log.count("online database setting update failHTTP 403"), 1);
}

} // namespace
} // namespace toehold
