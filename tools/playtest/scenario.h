#pragma once

#include <string_view>
#include <vector>

namespace toehold::playtest {

class Playtest;

struct Scenario {
    std::string_view name;
    std::string_view summary; ///< one line for --list
    void (*play)(Playtest&);  ///< returns only when the outcome was reached
};

/// Call it from the initialiser of a static, and list the scenario in tests/playtests/CMakeLists.txt.
bool registerScenario(Scenario scenario);
/// Sorted by name.
const std::vector<Scenario>& scenarios();

} // namespace toehold::playtest
