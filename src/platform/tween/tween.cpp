/*
 * Changes values over time until a tween completes, is killed, or loses its owner or target. The
 * Tweens system owns the states, steps them in two phases and drops those that have ended, while a
 * Tween holds a weak pointer through which its setters reach the state. The functions at the end
 * supply a begin function, which returns the one that applies the weights.
 */
#include "tween/tween.h"

#include "scene/world.h"

#include <optional>

namespace toehold {

struct Tween::State {
    Handle<Component> owner;
    // Empty means that there is no target to wait on, which differs from a handle whose target is
    // gone: that ends the tween.
    std::optional<Handle<Object>> target;
    std::function<Apply()> begin;
    Apply apply;
    std::function<void()> completed;

    float seconds = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    Phase phase = Phase::Tweens;

    double elapsed = 0; ///< the delay included
    bool ended = false;

    bool isRunning() const { return !ended && owner && (!target || *target); }

    void advance(float step) {
        // A hundred steps of 0.01f add up to about 0.99999998, which would otherwise miss a
        // duration of 1.
        constexpr double slack = 1e-6; // so that steps which add up to the duration do end it
        elapsed += step;
        // A step of zero, as on a stopped clock, neither begins nor completes a tween.
        if (step == 0 || elapsed < delay) return;
        if (!apply) apply = begin();
        const bool last = elapsed + slack >= double(delay) + seconds;
        // The last step uses exactly 1, however far it overshoots. A duration of 0 makes the first
        // step the last, so there is no division by zero.
        apply(eased(ease, last ? 1 : float((elapsed - delay) / seconds)));
        // Marked as ended before the callback, which therefore sees it as not running. If apply()
        // killed the tween, the callback is skipped.
        if (last && !std::exchange(ended, true) && completed) completed();
    }
};

namespace {

class Tweens final : public System {
public:
    std::vector<std::shared_ptr<Tween::State>> running;

    void run(Phase phase) override {
        if (phase != Phase::Tweens && phase != Phase::BeforeSimulation) return;
        const Clock& clock = world().clock();
        // Those that a callback starts wait for the next step.
        for (std::size_t i = 0, count = running.size(); i < count; ++i) {
            // The index and this reference to the state itself stay valid when a callback adds a
            // tween and the vector reallocates. Nothing is erased until the loop is over.
            Tween::State& tween = *running[i];
            if (tween.phase == phase && tween.isRunning())
                world().guard(*tween.owner, [&] {
                    // On physics steps, unscaled() has no effect.
                    tween.advance(tween.unscaled && phase == Phase::Tweens ? clock.realDelta : clock.delta);
                });
        }
        std::erase_if(running, [](const auto& tween) { return !tween->isRunning(); });
    }
};

/// `get` and `set` are a pair of `Object`'s methods.
template <class Get, class Set>
Tween tweenVector(Component& owner, Object& target, Get get, Set set, Vec3 to, float seconds) {
    // The plain reference to the target holds because the tween gets the same target and isn't
    // advanced once that is gone.
    return Tween(owner, &target, seconds, [&target, get, set, to] {
        return [&target, set, to, from = Vec3((target.*get)())](float weight) {
            (target.*set)(glm::mix(from, to, weight));
        };
    });
}

} // namespace

Tween::Tween(Component& owner, Object* target, float seconds, std::function<Apply()> begin) {
    const auto state = std::make_shared<State>();
    state->owner = &owner;
    if (target) state->target = target;
    state->begin = std::move(begin);
    state->seconds = seconds;
    world().system<Tweens>().running.push_back(state);
    state_ = state;
}

template <class Change> Tween& Tween::change(Change&& change) {
    if (const auto state = state_.lock()) change(*state);
    return *this;
}

Tween& Tween::ease(Ease ease) {
    return change([&](State& state) { state.ease = ease; });
}

Tween& Tween::delay(float seconds) {
    return change([&](State& state) { state.delay = seconds; });
}

Tween& Tween::unscaled() {
    return change([](State& state) { state.unscaled = true; });
}

Tween& Tween::onPhysicsStep() {
    return change([](State& state) { state.phase = Phase::BeforeSimulation; });
}

Tween& Tween::onComplete(std::function<void()> callback) {
    return change([&](State& state) { state.completed = std::move(callback); });
}

bool Tween::isRunning() const {
    const auto state = state_.lock();
    return state && state->isRunning();
}

void Tween::kill() {
    change([](State& state) { state.ended = true; });
}

void killAllTweens() {
    // Marks them instead of clearing the list, which run() may be walking when a callback calls
    // this.
    for (const auto& tween : world().system<Tweens>().running) tween->ended = true;
}

Tween tweenPosition(Component& owner, Object& target, Vec3 to, float seconds) {
    return tweenVector(owner, target, &Object::position, &Object::setPosition, to, seconds);
}

Tween tweenLocalPosition(Component& owner, Object& target, Vec3 to, float seconds) {
    return tweenVector(owner, target, &Object::localPosition, &Object::setLocalPosition, to, seconds);
}

Tween tweenScale(Component& owner, Object& target, Vec3 to, float seconds) {
    return tweenVector(owner, target, &Object::localScale, &Object::setLocalScale, to, seconds);
}

Tween tweenRotation(Component& owner, Object& target, Quat to, float seconds) {
    return Tween(owner, &target, seconds, [&target, to] {
        return
            [&target, to, from = target.rotation()](float weight) { target.setRotation(glm::slerp(from, to, weight)); };
    });
}

// Mixing the angles keeps whole turns, which a quaternion can't tell apart: from 0 to 720 degrees,
// half the weight gives 360.
Tween tweenSpin(Component& owner, Object& target, Vec3 fromAngles, Vec3 toAngles, float seconds) {
    return Tween(owner, &target, seconds, [=, &target] {
        return
            [=, &target](float weight) { target.setLocalRotation(fromEuler(glm::mix(fromAngles, toAngles, weight))); };
    });
}

} // namespace toehold
