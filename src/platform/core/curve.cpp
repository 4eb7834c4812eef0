/*
 * Evaluates a curve by finding the two keys around a time and joining them with a cubic that meets
 * both slopes.
 */
#include "core/curve.h"

#include <algorithm>

namespace toehold {

float Curve::at(float time) const {
    if (keys.empty()) return 0;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const Key &from = next[-1], &to = *next;
    // Above zero even where two keys share a time, since `to` is strictly later than `time`.
    const float span = to.time - from.time;
    const float t = (time - from.time) / span, u = 1 - t;
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) + span * t * u * (from.slope * u - to.slope * t);
}

} // namespace toehold
