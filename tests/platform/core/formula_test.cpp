/*
 * Checks formulas in content: text that starts with an equals sign gives a value of its own type,
 * and other text has its ${} parts filled in.
 */
#include "core/formula.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace toehold {
namespace {

TEST(Formula, Evaluates) {
    Parameters names;
    names.set("size", Json::parse("[2, 3]"));
    names.set("piece", Json::parse(R"({"style": "ruin"})"));
    // Division runs from left to right, so 8 / 4 / 2 is 1 and the first sum is 6. Angles are in
    // degrees: 10 * sin(30) is 5.
    const std::pair<const char*, Json> cases[] = {
        {"= 1 + 2 * 3 - 8 / 4 / 2", 6},           {"= -(1 + 2) * -2 % 4", 2},
        {"= size[count(size) - 1]", 3},           {"= size", {2, 3}},
        {"= round(10 * sin(30)) + max(1, 2)", 7}, {"= piece.style == 'ruin' && !(size[0] >= 3) ? 'a' : 'b'", "a"},
        {"= false ? 1 : 2 < 1 || 0 ? 2 : 3", 3},  {"kit/${piece.style}_${size[0] / 4}", "kit/ruin_0.5"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(evaluateFormula(text, &names), value) << text;

    for (const char* text : {"=", "= 1 +", "= (1", "= 1 2", "= width", "= size[2]", "= size + 1", "= piece.x",
                             "= sin(1, 2)", "= 'open", "= sqrt(-1)", "a ${1"})
        EXPECT_THROW(evaluateFormula(text, &names), FormulaError) << text;
    // Nesting this deep must end in an error and not exhaust the stack.
    EXPECT_THROW(evaluateFormula("=" + std::string(100'000, '('), &names), FormulaError);
}

} // namespace
} // namespace toehold
