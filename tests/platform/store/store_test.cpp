/*
 * Puts a Store through reopening, killed processes, a full disk and damaged files, and checks
 * which values come back. The fixture gives each test a temporary folder; saveProfile() writes a
 * known profile, and savedCoins() reads the file through a second Store, so it sees what was saved
 * and not what another Store merely holds in memory. Beside the main file lies a twin ending in
 * .spare, and ruined files are kept under names ending in .damaged- and a number.
 */
#include "store/store.h"

#include "core/files.h"
#include "scene/world.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace toehold {
namespace {

namespace fs = std::filesystem;

class StoreTest : public testing::Test {
protected:
    // Never calls commit(): the values are saved when the Store goes out of scope.
    void saveProfile() {
        Store first;
        first.open(file);
        first.setInt("coins", 250);
        first.setString("name", "Juniper");
    }

    /// Opens the file as the next run of the game would.
    int savedCoins() {
        Store next;
        next.open(file);
        // The default of -1 tells "nothing saved" apart from any amount the tests store.
        return next.getInt("coins", -1);
    }

    // Must stay above file, whose initial value is made from its path.
    TemporaryFolder folder;
    fs::path file = folder.path() / "saves" / "profile.db";
};

TEST_F(StoreTest, KeepsValuesWithTheirTypes) {
    // The length of 30 bytes is given because the text has a null byte inside, where the
    // constructor would otherwise stop. The quotes would break a statement pasted together from
    // strings.
    const std::string awkward("it's \"ü\"\0; DROP TABLE entries", 30);
    Store store;
    store.open(file);
    store.setInt("int", -7);
    store.setFloat("whole float", 900);
    store.setFloat("float", 0.15f);
    store.setFloat("not a number", std::numeric_limits<float>::quiet_NaN());
    store.setString(awkward, awkward);
    store.setString("digits", "12");
    store.setInt("gone", 1);
    store.commit();
    // Erased after the commit and not committed again: opening the file anew has to save pending
    // changes first.
    store.erase("gone");

    store.open(file);
    EXPECT_EQ(store.getInt("int"), -7);
    EXPECT_EQ(store.getFloat("whole float"), 900);
    EXPECT_EQ(store.getFloat("float"), 0.15f);
    EXPECT_EQ(store.getString(awkward), awkward);
    EXPECT_EQ(store.getString("digits"), "12");
    // The text "12" is not turned into a number; asking for the wrong type gives the default.
    EXPECT_EQ(store.getInt("digits", 3), 3);
    EXPECT_FALSE(store.has("gone"));

    store.clear();
    store.open(file);
    EXPECT_FALSE(store.has("int"));
}

TEST_F(StoreTest, SavesAtTheEndOfEachFrame) {
    World world;
    store().open(file);
    store().setInt("coins", 5);
    // Nothing is in the file until the world's step commits it.
    EXPECT_EQ(savedCoins(), -1);
    world.step(0.02f);
    EXPECT_EQ(savedCoins(), 5);
    // This Store is shared by the whole program and would otherwise keep a file open in a folder
    // that goes away with the test.
    store().close();
}

TEST_F(StoreTest, AKillLosesNoCommitAndSplitsNone) {
    // A fixed seed gives the same pauses in every run, though the moment of the kill still varies
    // with the machine.
    std::mt19937 random(1);
    for (int round = 0; round < 40; ++round) {
        int acknowledgements[2];
        ASSERT_EQ(pipe(acknowledgements), 0);
        const pid_t buyer = fork();
        // The child buys without end and reports each number only after its commit succeeded. It
        // leaves through _exit() on failure, so that it never runs on into the parent's test code.
        if (buyer == 0) {
            Store store;
            store.open(file);
            for (int bought = store.getInt("bought") + 1;; ++bought) {
                store.setInt("bought", bought);
                store.setInt("coins", -10 * bought);
                if (!store.commit() || write(acknowledgements[1], &bought, sizeof bought) < 0) _exit(1);
            }
        }
        // Without this the parent would hold the writing end open itself, and the loop that
        // empties the pipe would never see its end.
        close(acknowledgements[1]);
        int committed = 0;
        const auto acknowledged = [&] { return ::read(acknowledgements[0], &committed, sizeof committed) > 0; };
        if (round % 4 != 0) // the others are killed while they open and recover the files
            acknowledged();
        usleep(random() % 3000);
        kill(buyer, SIGKILL);
        int status = 0;
        waitpid(buyer, &status, 0);
        // Reads what is left in the pipe, so that committed ends as the last number the child
        // reported.
        while (acknowledged()) {
        }
        close(acknowledgements[0]);
        // A child that ended by itself had a failed commit or write.
        ASSERT_TRUE(WIFSIGNALED(status));

        Store store;
        store.open(file);
        // May be greater, since the kill can fall between the commit and its report, but a
        // reported purchase must never be lost.
        ASSERT_GE(store.getInt("bought"), committed);
        // Both values are set before one commit, so finding them out of step would mean that a
        // commit was split.
        ASSERT_EQ(store.getInt("coins"), -10 * store.getInt("bought"));
    }
    // No opening after a kill may have taken the file for a damaged one.
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
}

TEST_F(StoreTest, AFullDiskKeepsTheOldProfileAndIsRetried) {
    saveProfile();
    Store store;
    {
        const FullDisk full;
        store.open(file);
        EXPECT_EQ(store.getInt("coins"), 250);
        store.setInt("coins", 100);
        EXPECT_FALSE(store.commit());
        // Asked twice, because a first failure must not make the Store forget that the change is
        // still unsaved.
        EXPECT_FALSE(store.commit());
        EXPECT_EQ(store.getInt("coins"), 100);
        EXPECT_EQ(savedCoins(), 250);
    }
    // Nothing is set again: the change kept in memory is enough once there is room.
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(savedCoins(), 100);
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideAndItsTwinStandsIn) {
    using Damage = void (*)(std::string&);
    // From coarse to fine: a new beginning, a file cut short, a stretch overwritten, and a single
    // letter changed in a value or in the word "checksum". The last two rely on finding their text
    // in the file's bytes.
    const Damage damages[] = {
        [](std::string& bytes) { bytes.replace(0, 16, "not a database!!"); },
        [](std::string& bytes) { bytes.resize(5000); },
        [](std::string& bytes) { bytes.replace(4096, 64, 64, '\xff'); },
        [](std::string& bytes) { bytes[bytes.find("Juniper")] = 'X'; },
        [](std::string& bytes) { bytes[bytes.find("checksum")] = 'X'; },
    };
    // Saved once for all rounds, so later rounds depend on the repairs of earlier ones.
    saveProfile();
    int number = 0;
    for (const Damage damage : damages) {
        ++number;
        // Taking turns proves that each was rebuilt from the other.
        for (const std::string& victim : {file.string(), file.string() + ".spare"}) {
            SCOPED_TRACE(victim + " " + std::to_string(number));
            std::string bytes = readFile(victim);
            damage(bytes);
            // The temporary stream closes at the end of this statement, so the damage is on disk
            // before the Store opens the file.
            std::ofstream(victim, std::ios::binary) << bytes;

            Store store;
            store.open(file);
            EXPECT_EQ(store.getInt("coins"), 250);
            EXPECT_EQ(store.getString("name"), "Juniper");
            // Each victim is damaged once a round, so its copies are numbered like the rounds.
            // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
            EXPECT_TRUE(readFile(victim + ".damaged-" + std::to_string(number)) == bytes);
        }
    }
}

TEST_F(StoreTest, StartsAfreshWhenBothFilesAreRuined) {
    saveProfile();
    std::ofstream(file) << "ruined beyond all recognition";
    std::ofstream(file.string() + ".spare") << "and so is this";
    EXPECT_EQ(savedCoins(), -1);
    // Starting empty is not enough; the new files must be able to save again, too.
    saveProfile();
    EXPECT_EQ(savedCoins(), 250);
    EXPECT_EQ(readFile(file.string() + ".damaged-1"), "ruined beyond all recognition");
}

} // namespace
} // namespace toehold
