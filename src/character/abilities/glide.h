#pragma once

#include "character/components/i_mover.h"
#include "scene/world.h"

namespace toehold::Pellor::Abilities {

/// The point at `t` of the quadratic curve that `control` bends.
inline Vec3 BezierLerp(Vec3 start, Vec3 end, Vec3 control, float t) {
    return (1 - t) * (1 - t) * start + 2 * (1 - t) * t * control + t * t * end;
}

/// Carries a character in a straight line to a pose, in a fixed time.
class Glide {
public:
    void start(const Object& character, Vec3 position, Quat rotation, float seconds) {
        from_ = character.transform();
        to_ = {position, rotation};
        weight_ = 0;
        seconds_ = seconds;
    }

    bool isDone() const { return nearlyEqual(weight_, 1); }

    void advance(Object& character, Components::IMover& mover) {
        weight_ = seconds_ > 0 ? moveTowards(weight_, 1, deltaTime() / seconds_) : 1;
        mover.SetPosition(blend(from_.position, to_.position, weight_));
        character.setRotation(blend(from_.rotation, to_.rotation, weight_));
    }

private:
    Transform from_, to_;
    float weight_ = 1;
    float seconds_ = 0;
};

} // namespace toehold::Pellor::Abilities
