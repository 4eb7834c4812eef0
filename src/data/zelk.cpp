/*
 * Stateless helpers that compare, blend and format the values passed in; both facing tests end in
 * the same dot product.
 */
#include "data/zelk.h"

#include "scene/component.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace toehold {

bool Zelk::IsObjectInFront(const Object& player, const Object& object) {
    return IsObjectInFront(player, object.position());
}

bool Zelk::IsObjectInFront(const Object& player, Vec3 point) {
    return dot(player.forward(), point - player.position()) > 0;
}

Color Zelk::GetGradientColor(Color start, Color end, float factor) {
    // A factor of 0.25 gives a quarter of `start` and three quarters of `end`; values outside 0 to
    // 1 are clamped.
    return end + (start - end) * std::clamp(factor, 0.f, 1.f);
}

Quat Zelk::LookAtTarget(Vec3 player, Vec3 target) {
    return lookRotation(Vec3(target.x - player.x, 0, target.z - player.z));
}

std::string Zelk::TimeFormat(float timer) {
    // Both parts round down: 125.9 gives 2 minutes, then 125.9 - 120 = 5.9, shown as "02 : 05".
    const float minutes = std::floor(timer / 60);
    return fmt::format("{:02} : {:02}", int(minutes), int(std::floor(timer - 60 * minutes)));
}

} // namespace toehold
