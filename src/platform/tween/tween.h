#pragma once

#include "core/math.h"
#include "scene/component.h"
#include "tween/ease.h"

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

namespace toehold {

/// A weak handle on a value that changes over time. Dropping it lets the tween run on; once the tween has
/// ended, and on an empty handle, every call does nothing.
///
///     shrink_ = tweenScale(*this, *line, Vec3(0), 0.5f).ease(Ease::InBack).delay(2.5f).onComplete([this] { ... });
///
/// A tween ends with its owner, so its callbacks may capture the owner's `this`. To play tweens in sequence,
/// give them delays or start each from the completion of the one before.
class Tween {
public:
    /// Takes the eased weight: 0 at the start and 1 at the end.
    using Apply = std::function<void(float)>;
    struct State;

    Tween() = default;
    /// `begin` runs when the delay is over, so that it sees the value as it is then.
    /// The tween also ends with `target`, where there is one.
    Tween(Component& owner, Object* target, float seconds, std::function<Apply()> begin);

    Tween& ease(Ease ease); ///< `OutQuad` unless set
    Tween& delay(float seconds);
    Tween& unscaled();      ///< runs on real time, so also while the game is paused
    Tween& onPhysicsStep(); ///< advances before each physics step instead of once a frame
    Tween& onComplete(std::function<void()> callback);

    bool isRunning() const;
    /// Stops it where it is, without completing it.
    void kill();

private:
    template <class Change> Tween& change(Change&& change);

    std::weak_ptr<State> state_;
};

/// Kills every running tween.
void killAllTweens();

/// Hands `set` the values from `from` to `to`: floats, vectors, colours, or whole numbers rounded to the nearest.
template <class T, class Set>
Tween tweenValue(Component& owner, T from, std::type_identity_t<T> to, float seconds, Set set) {
    return Tween(owner, nullptr, seconds, [=] {
        return [=](float weight) {
            if constexpr (std::is_integral_v<T>)
                set(T(std::lround(std::lerp(double(from), double(to), double(weight)))));
            else set(from * (1 - weight) + to * weight);
        };
    });
}

/// Tweens a field of a component from the value that it has when the delay is over:
/// `tweenField(*this, *group, &CanvasGroup::alpha, 1.f, 2.f)`.
template <class Target, class Base, class T>
Tween tweenField(Component& owner, Target& target, T Base::*field, std::type_identity_t<T> to, float seconds) {
    return Tween(owner, &target.object(), seconds, [target = Handle<Target>(&target), field, to] {
        return [=, from = target ? target.get()->*field : to](float weight) {
            if (target) target.get()->*field = from * (1 - weight) + to * weight;
        };
    });
}

Tween tweenPosition(Component& owner, Object& target, Vec3 to, float seconds);
Tween tweenLocalPosition(Component& owner, Object& target, Vec3 to, float seconds);
Tween tweenScale(Component& owner, Object& target, Vec3 to, float seconds);
/// Turns in world space, the shortest way.
Tween tweenRotation(Component& owner, Object& target, Quat to, float seconds);
/// Turns locally through the whole difference between two sets of Euler angles (degrees), however large.
Tween tweenSpin(Component& owner, Object& target, Vec3 fromAngles, Vec3 toAngles, float seconds);

} // namespace toehold
