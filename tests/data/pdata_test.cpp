/*
 * Checks the local profile: the default of each value, the key it is stored under, and the rules
 * for lists of unlocks. The values are read and written through PDATA and checked directly in the
 * store, so a change on either side alone is noticed. All of them share that one store, which is
 * why tests empty it between cases.
 */
#include "data/pdata.h"

#include "core/log.h"

#include <gtest/gtest.h>

namespace toehold {
namespace {

// The store is shared by the whole process, so it is closed before and after each test to keep
// values from leaking into the next.
class Profile : public testing::Test {
    void SetUp() override { store().close(); }
    void TearDown() override { store().close(); }
};

TEST_F(Profile, StartsWithItsDefaultsAndTheFirstCharacter) {
    EXPECT_EQ(PDATA::Highscore(), 50);
    EXPECT_EQ(PDATA::Audio(), 1);
    EXPECT_EQ(PDATA::Sensitivity(), 0.15f);
    EXPECT_EQ(PDATA::Username(), "");
    // The first character counts as unlocked although nothing is stored yet.
    EXPECT_TRUE(PDATA::IsthisUnlock(0));
    EXPECT_FALSE(PDATA::IsthisUnlock(1));
}

// What is stored under these keys must be found there again after an update, and by the cloud's restore.
TEST_F(Profile, KeepsEachValueUnderItsOwnKeyWithItsOwnDefault) {
    // Key, default and value. The keys are written out, odd spellings included, because renaming
    // one would lose what players already have on their devices.
    const std::tuple<const char*, int, const ProfileValue<int>*> ints[] = {
        {"FirebaseDataSaveCount", 0, &PDATA::FirebaseDataSaveCount},
        {"speedrun", 0, &PDATA::speedrun},
        {"character", 0, &PDATA::Character},
        {"Money", 0, &PDATA::Money},
        {"Troffy", 0, &PDATA::Troffy},
        {"MWIN", 0, &PDATA::MultiplayerWin},
        {"Highscore", 50, &PDATA::Highscore},
        {"FallinWater", 0, &PDATA::FallinWater},
        {"Jumpingg", 0, &PDATA::Jumpingg},
        {"LedgeGrab", 0, &PDATA::LedgeGrab},
        {"TotalFeetDitance", 0, &PDATA::TotalFeetDitance},
        {"UnlockedAchievementCount", 0, &PDATA::UnlockedAchievementCount},
    };
    for (const auto& [key, fallback, value] : ints) {
        store().clear();
        EXPECT_EQ((*value)(), fallback) << key;
        // Written past PDATA, straight into the store. A test that both wrote and read through
        // PDATA would pass even with a changed key. 7 differs from each default, so a fallback
        // cannot be mistaken for it.
        store().setInt(key, 7);
        EXPECT_EQ((*value)(), 7) << key;
    }

    const std::pair<const char*, const ProfileValue<std::string>*> strings[] = {
        {"GID", &PDATA::GooglePlayId},
        {"username", &PDATA::Username},
        {"url", &PDATA::Url},
        {"CharacterString", &PDATA::CharacterString},
        {"AchievementString", &PDATA::AchievementString},
    };
    for (const auto& [key, value] : strings) {
        store().clear();
        EXPECT_EQ((*value)(), "") << key;
        store().setString(key, "7_");
        EXPECT_EQ((*value)(), "7_") << key;
    }

    const std::tuple<const char*, float, const ProfileValue<float>*> floats[] = {
        {"Audio", 1, &PDATA::Audio},
        {"Sensitivity", 0.15f, &PDATA::Sensitivity},
        {"DrawDistance", 900, &PDATA::DrawDistance},
        {"Fps", 1, &PDATA::Fps},
    };
    for (const auto& [key, fallback, value] : floats) {
        store().clear();
        EXPECT_EQ((*value)(), fallback) << key;
        // 0.5 is none of the defaults and is exact in binary, so it can be compared for equality.
        store().setFloat(key, 0.5f);
        EXPECT_EQ((*value)(), 0.5f) << key;
    }
}

TEST_F(Profile, TheGyroscopeIsOnOnlyForAStoredOne) {
    PDATA::UseGyro = true;
    EXPECT_EQ(store().getInt("GYRO"), 1);
    // Only a stored 1 means on; any other number, such as this 2, reads as off.
    store().setInt("GYRO", 2);
    EXPECT_FALSE(PDATA::UseGyro());
}

TEST_F(Profile, ListsEachUnlockOnceComparingWholeIds) {
    // The list before, the id to unlock and the list after. 11 must not pass for 1 nor 1 for 11,
    // an id already there is not added again, and 0_7 without its last underscore still contains
    // 7.
    const std::tuple<const char*, int, const char*> cases[] = {{"", 0, "0_"},           {"0_1_2_", 5, "0_1_2_5_"},
                                                               {"0_1_2_", 2, "0_1_2_"}, {"11_", 1, "11_1_"},
                                                               {"1_", 11, "1_11_"},     {"0_7", 7, "0_7"}};
    for (const auto& [before, id, after] : cases) {
        store().clear();
        PDATA::CharacterString = before;
        PDATA::UnlockThis(id);
        EXPECT_EQ(PDATA::CharacterString(), after);
        // Each unlock also sets a key of its own, even when the list already had the id.
        EXPECT_TRUE(store().has("CHAR_" + std::to_string(id)));
    }
    // The repeated jump10 is listed once, and jump1 is added although jump10 begins with it.
    for (const char* id : {"jump10", "jump1", "jump10"}) PDATA::UnlockThisAchievement(id);
    EXPECT_EQ(PDATA::AchievementString(), "jump10_jump1_");
    EXPECT_TRUE(PDATA::IsThisAchievementUnlock("jump1"));
    EXPECT_FALSE(PDATA::IsThisAchievementUnlock("jump"));
}

TEST_F(Profile, CoinsAreKeptThoughThereIsNoCloudToTell) {
    // Has to exist before the changes, since it counts the messages logged from here on.
    const log::Recorder log;
    PDATA::Money += 70;
    // Taking away nothing still counts as a change and tries to tell the cloud, which makes the
    // second of the two messages.
    PDATA::Money -= 0;
    EXPECT_EQ(store().getInt("Money"), 70);
    EXPECT_EQ(log.count("coin database update problem"), 2);
}

} // namespace
} // namespace toehold
