/*
 * Animates elements on real time: UiIdle from a sine wave each frame, UiPopIn with a tween each
 * time it is enabled.
 */
#include "ui/motion.h"

#include "tween/tween.h"
#include "ui/ui_rect.h"

#include <numbers>

namespace toehold {

void UiIdle::onFrame() {
    const double time = world().clock().realTime;
    const auto wave = float(std::sin(time / period * 2 * std::numbers::pi));
    // Adds only the change since the last frame, so moves made by other code survive; scale and
    // rotation below are overwritten.
    if (bob != 0) get<UiRect>()->position.y += bob * wave - std::exchange(lift_, bob * wave);
    if (breath != 0) object().setLocalScale(Vec3(1 + breath * wave));
    if (spin != 0) object().setLocalRotation(fromEuler({0, 0, -float(std::fmod(time * spin, 360.0))}));
}

void UiPopIn::onEnable() {
    object().setLocalScale(Vec3(from));
    tweenScale(*this, object(), Vec3(1), duration).ease(Ease::OutBack).unscaled();
}

TOEHOLD_COMPONENT(UiIdle);
TOEHOLD_COMPONENT(UiPopIn);

} // namespace toehold
