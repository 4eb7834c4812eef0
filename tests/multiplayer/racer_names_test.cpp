#include "multiplayer/racer_names.h"
#include "multiplayer/winners.h"

#include <gmock/gmock.h>
#include <set>

namespace toehold {
namespace {

TEST(RacerNames, ATakenNameGetsTheFirstFreeNumberAndStaysWithinTheLongest) {
    std::set<std::string> held{"Pip", "Pip (2)", "Pip (4)"};
    const auto isHeld = [&](const std::string& name) { return held.contains(name); };
    EXPECT_EQ(distinctName("Kit", isHeld), "Kit");
    EXPECT_EQ(distinctName("Pip", isHeld), "Pip (3)");

    // As long as a name can be, and with the cut for the number falling within a character.
    std::string longest = "a";
    for (int i = 0; i < 14; ++i) longest += "😀";
    held.insert(longest);
    const std::string told = distinctName(longest, isHeld);
    EXPECT_LE(told.size(), longestPlayerName);
    EXPECT_EQ(told, longest.substr(0, 1 + 13 * 4) + " (2)") << "cut between characters";
}

} // namespace
} // namespace toehold
