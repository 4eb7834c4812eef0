#pragma once

#include "playtest/playtest.h"

// The two moments at which a profile changes in several places at once. Each is played through the game's input.
namespace toehold::playtest {

/// Coins for every character, and some over.
constexpr int allowance = 10000;

/// A Classic course that starts beside its goal.
constexpr auto shortCourse = R"({"objects": [
    {"position": [0, 9.5, 0], "components": {"BoxCollider": {"size": [20, 1, 20]}}},
    {"template": "course_hub"},
    {"template": "player", "position": [0, 10, -2.4]},
    {"template": "kit/goal", "position": [0, 10, 0]}]})";

/// In the home scene, buys the first character that isn't owned. `atBrink` is called just before the last tap.
void buyCharacter(
    Playtest& test, const std::function<void()>& atBrink = [] {});
/// On `shortCourse`, jumps once and ends the run. `atBrink` is called just before the run is recorded.
void finishShortRun(
    Playtest& test, const std::function<void()>& atBrink = [] {});

/// Both check that the open profile agrees with itself, and count what it has been through.
int purchasesInProfile();
int runsInProfile();

} // namespace toehold::playtest
