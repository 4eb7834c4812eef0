#pragma once

#include "core/color.h"
#include "core/math.h"

#include <string>

namespace toehold {

class Object;

/// Small geometric and formatting helpers of the level objects.
struct Zelk {
    Zelk() = delete;

    /// Something exactly beside `player` counts as behind.
    static bool IsObjectInFront(const Object& player, const Object& object);
    static bool IsObjectInFront(const Object& player, Vec3 point);
    /// `start` at a factor of 1 and `end` at 0, like a countdown.
    static Color GetGradientColor(Color start, Color end, float factor);
    /// Faces `target` by turning about the vertical only.
    static Quat LookAtTarget(Vec3 player, Vec3 target);
    /// As in "01 : 01".
    static std::string TimeFormat(float timer);

    static void HowTo_LerpFloat() {}
    static void HowTo_AnimationFinish() {}
};

} // namespace toehold
