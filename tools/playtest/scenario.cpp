/*
 * Keeps the registered scenarios sorted by name, in a function's static, so that the order in
 * which other files' initialisers run doesn't matter.
 */
#include "playtest/scenario.h"

#include <algorithm>

namespace toehold::playtest {
namespace {

std::vector<Scenario>& registry() {
    static std::vector<Scenario> all;
    return all;
}

} // namespace

bool registerScenario(Scenario scenario) {
    registry().insert(std::ranges::upper_bound(registry(), scenario.name, {}, &Scenario::name), scenario);
    return true;
}

const std::vector<Scenario>& scenarios() { return registry(); }

} // namespace toehold::playtest
