/*
 * Resolves the names of states and parameters to indices into the controller's vectors, or to
 * none, and tests a transition's condition against a parameter's value.
 */
#include "animation/animator_controller.h"

#include "animation/controller_reader.h"

#include <algorithm>

namespace toehold {

bool namesState(std::string_view wanted, std::string_view state) {
    constexpr std::string_view layer = "Base Layer.";
    if (wanted.starts_with(layer)) wanted.remove_prefix(layer.size());
    // For a state without a dot, rfind() gives npos, and npos + 1 wraps to 0, so the whole name is
    // compared. "Climb.Hop Up" is cut to "Hop Up".
    return !state.empty() && (wanted == state || wanted == state.substr(state.rfind('.') + 1));
}

bool AnimatorController::Condition::holds(float actual) const {
    switch (test) {
    case Test::Equal: return actual == value;
    case Test::Unequal: return actual != value;
    case Test::Less: return actual < value;
    case Test::Greater: return actual > value;
    }
    return false;
}

AnimatorController AnimatorController::load(const std::string& name) { return readController(name); }

int AnimatorController::findState(std::string_view stateName) const {
    // Full names go first, so "Hop Up" finds the state of exactly that name even when "Climb.Hop
    // Up" stands before it.
    auto found = std::ranges::find(states, stateName, &State::name);
    if (found == states.end())
        found = std::ranges::find_if(states, [&](const State& state) { return namesState(stateName, state.name); });
    return found == states.end() ? none : static_cast<int>(found - states.begin());
}

int AnimatorController::findParameter(std::string_view parameterName) const {
    const auto found = std::ranges::find(parameters, parameterName, &Parameter::name);
    return found == parameters.end() ? none : static_cast<int>(found - parameters.begin());
}

} // namespace toehold
