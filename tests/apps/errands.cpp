/*
 * Plays a purchase and a run through taps on the game's buttons, and checks that the values in a
 * profile agree with one another. The counting functions rely on how the errands are played: on a
 * profile that began with `allowance`, characters bought in order of id, and one jump in each run.
 */
#include "apps/errands.h"

#include "data/data.h"
#include "data/pdata.h"
#include "frontend/home_manager.h"
#include "frontend/item_script.h"
#include "playtest/course_run.h"

#include <gtest/gtest.h>

namespace toehold::playtest {
namespace {

std::vector<int> charactersForSale() {
    std::vector<int> ids;
    for (int id = 0; id < std::ssize(DATA::Instance()->characters); ++id)
        if (DATA::Instance()->characters[id].MoneyPrice > 0) ids.push_back(id);
    return ids;
}

} // namespace

void buyCharacter(Playtest& test, const std::function<void()>& atBrink) {
    const std::vector<int> ids = charactersForSale();
    // The lowest id not yet owned; at least one must be left to buy.
    const int id = *std::ranges::find_if_not(ids, PDATA::IsthisUnlock);
    Hands hands(test);
    hands.tap("CharactersButton");
    hands.tap(HomeManager::ins->charactersList[id]->object());
    test.wait(0.7f);
    atBrink();
    hands.tap("SelectButton");
    test.check(PDATA::IsthisUnlock(id), "the purchase to be made");
}

void finishShortRun(Playtest& test, const std::function<void()>& atBrink) {
    Autopilot pilot(test);
    beginRun(pilot);
    test.wait(1);
    pilot.hands().tap("JumpButton");
    test.wait(1.2f);
    pilot.hands().tap("EndButton");
    test.wait(1.6f);
    // A win panel here would mean that the brink comes too late, after the recording.
    test.check(!test.isShown("Win"), "the run not to be recorded yet");
    atBrink();
    test.waitFor("the win panel", [&] { return test.isShown("Win"); });
}

int purchasesInProfile() {
    int spent = 0, count = 0, newest = 0;
    std::string listed;
    for (const int id : charactersForSale()) {
        if (!PDATA::IsthisUnlock(id)) continue;
        spent += DATA::Instance()->characters[id].MoneyPrice;
        listed += std::to_string(id) + "_";
        newest = id;
        ++count;
    }
    // If characters 2 and 5, at 100 and 250 coins, are owned, 9650 coins must be left, the list
    // must be "2_5_" and the current character 5.
    EXPECT_EQ(PDATA::Money(), allowance - spent);
    EXPECT_EQ(PDATA::CharacterString(), listed);
    EXPECT_EQ(PDATA::Character(), newest);
    return count;
}

int runsInProfile() {
    const int runs = PDATA::Troffy;
    // Each run has one jump, so the counts are equal; the two values below are above 0 from the
    // first run on.
    EXPECT_EQ(PDATA::Jumpingg(), runs);
    EXPECT_EQ(PDATA::TotalFeetDitance() > 0, runs > 0);
    EXPECT_EQ(PDATA::speedrun() > 0, runs > 0);
    return runs;
}

} // namespace toehold::playtest
