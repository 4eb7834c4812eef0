#include "core/shown_text.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace toehold {
namespace {

using namespace std::string_literals;

TEST(ShownText, OnlyALineWithNothingHiddenShowsAsItIs) {
    // The characters just outside each hidden range among them, so that every range ends where it should.
    for (const std::string text :
         {"", "Pip", "Zoë", "O'Brien \"Ace\"", "山田", "😀 climber", "a-b_c.d", "\u05E9\u05DC\u05D5\u05DD", "~\u00A0",
          "\u061B\u061D", "\u200D\u2010", "\u2027\u202F", "\u2065\u206A"})
        EXPECT_TRUE(showsInOneLine(text)) << text;
    const std::string hidden[] = {"Pi\0p"s,          "Pi\np",     "Pip\r",     "\tPip",     "Pi\x1Fp",
                                  "Pi\x7Fp",         "Pi\u0080p", "Pi\u0085p", "Pi\u009Fp", "Pi\u2028p",
                                  "Pi\u2029p",       "Pi\u202Ap", "Pi\u202Dp", "\u202Epip", "Pi\u2066p",
                                  "Pi\u2067e\u2069", "\u200EPip", "\u200FPip", "Pi\u061Cp"};
    for (const std::string& text : hidden) EXPECT_FALSE(showsInOneLine(text)) << testing::PrintToString(text);
}

TEST(ShownText, TheWalkTakesWholeCharactersAndNeverLeavesTheText) {
    const auto walk = [](std::string_view text) {
        std::vector<std::pair<char32_t, std::size_t>> read;
        for (std::size_t at = 0; at < text.size();) read.emplace_back(nextCharacter(text, at), at);
        return read;
    };
    using testing::ElementsAre, testing::Pair;
    EXPECT_THAT(walk("aé山😀"), ElementsAre(Pair(U'a', 1), Pair(U'é', 3), Pair(U'山', 6), Pair(U'😀', 10)));
    // A cut-off character, a stray continuation, and a line break spelt too long are not read as what they hide.
    EXPECT_THAT(walk("\xE5\xB1"), ElementsAre(Pair(U'\uFFFD', 1), Pair(U'\uFFFD', 2)));
    EXPECT_THAT(walk("\x85z"), ElementsAre(Pair(U'\uFFFD', 1), Pair(U'z', 2)));
    EXPECT_THAT(walk("\xC0\x8A"), ElementsAre(Pair(U'\uFFFD', 1), Pair(U'\uFFFD', 2)));
}

} // namespace
} // namespace toehold
