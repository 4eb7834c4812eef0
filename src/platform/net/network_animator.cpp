#include "net/network_animator.h"

#include "animation/animator.h"

namespace toehold {

TOEHOLD_COMPONENT(NetworkAnimator);

namespace {

constexpr float steps = 50; // to the unit; values up to 1.26 then take one byte
// A parameter can set a state's time or speed, and root motion is added up lap by lap.
constexpr float largestValue = 200;
constexpr float longestFade = 2;     // seconds
constexpr float catchUpFade = 0.15f; // seconds; for a change that the controller made by itself
constexpr int mostParameters = 64;

int quantize(float value) {
    return static_cast<int>(std::lround(glm::clamp(value, -largestValue, largestValue) * steps));
}

float readQuantized(net::Reader& state) { return static_cast<float>(state.next<int>()) / steps; }

} // namespace

void NetworkAnimator::onWake() {
    animator_ = get<Animator>();
    animator_->crossFaded.subscribe(this, [this](std::string_view, float seconds) {
        if (!hasAuthority()) return;
        ++fades_;
        fadeSeconds_ = seconds;
    });
}

void NetworkAnimator::crossFade(std::string_view state, float seconds) {
    if (hasAuthority()) animator_->crossFade(state, seconds);
}

void NetworkAnimator::writeState(net::Writer& state) const {
    const std::span<const float> parameters = animator_->parameters();
    state(animator_->targetState().index, fades_, quantize(fadeSeconds_), static_cast<int>(parameters.size()));
    for (const float value : parameters) state(quantize(value));
}

void NetworkAnimator::readState(net::Reader& state, double time) {
    Snapshot snapshot;
    state(snapshot.state, snapshot.fades);
    snapshot.fadeSeconds = glm::clamp(readQuantized(state), 0.f, longestFade);
    const int count = state.next<int>();
    if (count < 0 || count > mostParameters) throw net::BadMessage("an animator has too many parameters");
    for (int i = 0; i < count; ++i)
        snapshot.parameters.push_back(glm::clamp(readQuantized(state), -largestValue, largestValue));
    snapshots_.add(time, std::move(snapshot));
}

void NetworkAnimator::onFrame() {
    if (snapshots_.empty() || hasAuthority() || !animator_->enabled()) return;
    const auto [from, to, seconds, fraction] = snapshots_.advanceTo(networkObject().playbackTime());
    // The two sides may swap controllers at different moments.
    const auto& declared = animator_->controller()->parameters;
    if (from.parameters.size() == declared.size() && to.parameters.size() == declared.size())
        for (std::size_t i = 0; i < declared.size(); ++i) {
            const bool smooth = declared[i].kind == AnimatorController::Parameter::Kind::Float;
            animator_->parameters()[i] = blend(from.parameters[i], to.parameters[i], smooth ? fraction : 0);
        }
    follow(from);
}

void NetworkAnimator::follow(const Snapshot& snapshot) {
    const auto& states = animator_->controller()->states;
    const bool faded = std::exchange(fades_, snapshot.fades) != snapshot.fades;
    // Only a change counts: this animator may well reach the next state by itself a little before the news of it.
    const bool changed = std::exchange(state_, snapshot.state) != snapshot.state;
    if (state_ < 0 || state_ >= std::ssize(states)) return;
    const std::string& name = states[static_cast<std::size_t>(state_)].name;
    if (faded) animator_->crossFade(name, snapshot.fadeSeconds);
    else if (changed && animator_->targetState().index != state_) animator_->crossFade(name, catchUpFade);
}

} // namespace toehold
