/*
 * Flattens a label's text into spans of one size and colour and compares them as strings, first
 * with tags read as markup, then with the text marked literal or escaped.
 */
#include "ui/label.h"
#include "ui/markup.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace toehold {
namespace {

/// Each span as "[text size]", with a "*" when it is not in the label's own colour.
std::string outline(const std::string& text, bool literal = false) {
    Label label;
    label.text = text;
    label.literal = literal;
    std::string spans;
    for (const TextSpan& span : spansOf(label))
        spans += fmt::format("[{} {}{}]", span.text, span.size, span.color == label.color ? "" : "*");
    return spans;
}

TEST(Markup, TagsNestMayStayOpenAndOtherwiseAreText) {
    // A span reads 40 where no tag sets a size. A closing tag with nothing left to close vanishes,
    // an unknown or unfinished tag stays as text, and 99999 is cut to 400.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=green><size=35>ME:</size></color> hi", "[ME: 35*][ hi 40]"},
        {"Al <color=#FF6767>LEFT", "[Al  40][LEFT 40*]"},
        {"<size=10>a<size=20>b</size>c</size></size>d", "[a 10][b 20][c 10][d 40]"},
        {"1 < 2 <b> <color=nope> <size=x> <size=", "[1 < 2 <b> <color=nope> <size=x> <size= 40]"},
        {"<size=99999>a", "[a 400]"},
        {"a\xff", "[a\uFFFD 40]"},
    };
    for (const auto& [text, spans] : cases) EXPECT_EQ(outline(text), spans);
}

TEST(Markup, WhatAPlayerTypesIsShownAsTyped) {
    // Each text must come back as a single span. Unescaped, "</color>x" would end the red early
    // and leave an x without its star.
    for (const std::string typed : {"<size=300>big", "</color>x", "<lt>", "<<color=red>"}) {
        EXPECT_EQ(outline(typed, true), "[" + typed + " 40]");
        EXPECT_EQ(outline("<color=red>" + escapeTags(typed) + "</color>"), "[" + typed + " 40*]");
    }
}

} // namespace
} // namespace toehold
