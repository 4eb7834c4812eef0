#pragma once

#include "core/math.h"

#include <algorithm>
#include <vector>

namespace toehold::bake::clips {

/// How a key is approached.
enum class KeyEase {
    Smooth, ///< a spline through the neighbours that never overshoots, so two equal keys are a perfect hold
    Linear,
    In,  ///< gathers speed
    Out, ///< starts fast and settles
    InOut,
    Back, ///< overshoots and returns
};

template <class T> struct Key {
    float time = 0; ///< normalized
    T value{};
    KeyEase ease = KeyEase::Smooth;
};

/// The value at a time; the first and the last key hold before and after.
Vec4 interpolate(const std::vector<Key<Vec4>>& keys, float time);
Vec3 interpolate(const std::vector<Key<Vec3>>& keys, float time, const Vec3& withoutKeys);

/// The keys of one lap with those of the laps before and after it. `shift(value, laps)` carries a value there.
template <class T, class Shift> std::vector<Key<T>> lapped(std::vector<Key<T>> keys, Shift shift) {
    if (keys.size() > 1 && keys.back().time - keys.front().time >= 1) keys.pop_back();
    std::vector<Key<T>> all;
    for (const float lap : {-2.f, -1.f, 0.f, 1.f, 2.f})
        for (const Key<T>& key : keys) all.push_back({key.time + lap, shift(key.value, lap), key.ease});
    return all;
}

} // namespace toehold::bake::clips
