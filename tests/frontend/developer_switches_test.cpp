/*
 * Boots the game with other settings in its configuration and checks what each one changes in the
 * sign-in, the update check, maintenance and the profile. The last test keeps the shipped settings
 * and shows that a game cannot change the services' own. Much of the evidence is in the log, where
 * each refused or failed request leaves a line.
 */
#include "support/cloud_test.h"

#include "ui/button.h"

namespace toehold {
namespace {

class DeveloperSwitches : public CloudTest {
protected:
    /// Starts the game with these fields in place of the configuration's environment.
    void bootWith(std::string_view fields) {
        // This text has to match the configuration file exactly, because replacing at a position
        // that was not found throws.
        constexpr std::string_view shipped = R"("environment": "production")";
        std::string configuration = readFile(assetPath("DATA.json"));
        // The altered file has to be in place before the boot that reads it.
        addAsset("DATA.json", configuration.replace(configuration.find(shipped), shipped.size(), fields));
        boot();
    }
};

TEST_F(DeveloperSwitches, SkipTheSignInAndTheUpdateCheck) {
    bootWith(R"("IgnoreSighin": true, "IgnoreInappUpdate": true)");
    settle();
    scenes().open("StartUp");
    ASSERT_TRUE(runOnlineUntil([] { return isShown("NameEntry"); }));
    // A fixed id stands in for the one that a sign-in would bring.
    EXPECT_EQ(PDATA::GooglePlayId(), "TestingID");
    EXPECT_EQ(textOf("Status"), "");
    EXPECT_EQ(log.count("no update found"), 0);

    // That document is nobody's, so the services would refuse every upload to it.
    PDATA::Money = 5;
    settle();
    EXPECT_EQ(log.count("\"TestingID\", which is not this player's"), 2) << "the first upload, and the coins'";
    EXPECT_EQ(log.count("coin database update problem"), 1);
    EXPECT_EQ(log.count("database update fail"), 0) << "nothing is sent";
}

TEST_F(DeveloperSwitches, DevelopmentRacesDuringMaintenanceAndCanRemoveTheProfile) {
    // The document has to exist first, or its absence at the end would prove nothing.
    ASSERT_EQ(self().upload({{"username", "Ana"}}), 200);
    operate({"maintenance", "on"});
    PDATA::GooglePlayId = self().id();
    PDATA::Username = "Ana";
    bootWith(R"("environment": "development")");
    open(R"({"template": "home/hub"}, {"components": {"GamingServicesStartup": {}}})");
    ASSERT_TRUE(runOnlineUntil([] { return cloud().IsGameSettingLoaded; }));
    runFor(1);
    // The maintenance flag is loaded and set, yet the button stays usable in this environment.
    EXPECT_TRUE(cloud()._isserverinmaintnace && the<Button>("MultiplayerButton").interactable);
    EXPECT_EQ(online().matchmaker().environment, "development");

    tap("RemoveProfileButton");
    // Removing the profile ends by quitting the game, so the quit marks the moment when both the
    // cloud document and the local fields can be checked.
    ASSERT_TRUE(runOnlineUntil([] { return world().isQuitting(); }));
    EXPECT_EQ(*await(online().documents().read("users2", self().id())), std::nullopt);
    EXPECT_EQ(PDATA::GooglePlayId() + PDATA::Username(), "");
}

TEST_F(DeveloperSwitches, AGameCannotSwitchMaintenanceOnForEveryone) {
    boot();
    ASSERT_TRUE(runOnlineUntil([] { return cloud().IsGameSettingLoaded; }));
    // The services refuse the change, and the settings read back from them afterwards still have
    // maintenance off.
    cloud().PushGameSettings(true);
    settle();
    EXPECT_EQ(log.count("online database setting update fail"), 1);
    cloud().setupDatabase();
    settle();
    EXPECT_TRUE(cloud().IsGameSettingLoaded && !cloud()._isserverinmaintnace);
}

} // namespace
} // namespace toehold
