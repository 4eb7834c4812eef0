/*
 * Finds the value of a track between its keys. The later of the two keys around the time decides
 * how the stretch is crossed: by a spline for Smooth, else by an eased straight blend. Keys must
 * be sorted, with no two at one time, since the slopes divide by the time between them.
 */
#include "clips/keyframes.h"

namespace toehold::bake::clips {
namespace {

float eased(KeyEase ease, float t) {
    switch (ease) {
    case KeyEase::In: return t * t;
    case KeyEase::Out: return t * (2 - t);
    case KeyEase::InOut: return t * t * (3 - 2 * t);
    // Goes from 0 to 1, and passes 1 by about a tenth near t = 0.58.
    case KeyEase::Back: return 1 + (t - 1) * (t - 1) * (2.7f * (t - 1) + 1.7f);
    default: return t;
    }
}

/// Level at the ends and wherever a component turns round, and never so steep that the spline would overshoot.
Vec4 slopeAt(const std::vector<Key<Vec4>>& keys, std::size_t i) {
    Vec4 slope(0);
    if (i == 0 || i + 1 == keys.size()) return slope;
    const Vec4 before = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
    const Vec4 after = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    for (int k = 0; k < 4; ++k) {
        // With slopes of 1 before and 9 after, the mean of 5 is cut to 3.
        const float limit = 3 * std::min(std::abs(before[k]), std::abs(after[k]));
        if (before[k] * after[k] > 0) slope[k] = std::clamp((before[k] + after[k]) / 2, -limit, limit);
    }
    return slope;
}

} // namespace

Vec4 interpolate(const std::vector<Key<Vec4>>& keys, float time) {
    const std::size_t next = std::ranges::upper_bound(keys, time, {}, &Key<Vec4>::time) - keys.begin();
    // Needs at least one key; the Vec3 overload answers an empty track itself.
    if (next == 0 || next == keys.size()) return next == 0 ? keys.front().value : keys.back().value;
    const Key<Vec4>& from = keys[next - 1];
    const Key<Vec4>& to = keys[next];
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    if (to.ease != KeyEase::Smooth) return glm::mix(from.value, to.value, eased(to.ease, t));
    // A cubic Hermite curve: smoothstep between the values, plus a part for the slopes that is
    // zero at both keys.
    return glm::mix(from.value, to.value, eased(KeyEase::InOut, t)) +
           (slopeAt(keys, next - 1) * (1 - t) - slopeAt(keys, next) * t) * (span * t * (1 - t));
}

Vec3 interpolate(const std::vector<Key<Vec3>>& keys, float time, const Vec3& withoutKeys) {
    std::vector<Key<Vec4>> wide;
    for (const Key<Vec3>& key : keys) wide.push_back({key.time, Vec4(key.value, 0), key.ease});
    return keys.empty() ? withoutKeys : Vec3(interpolate(wide, time));
}

} // namespace toehold::bake::clips
