/*
 * Draws numbers by adding a fixed step to a 64-bit state and scrambling the sum; the other draws
 * take theirs from that one stream, so an extra call shifts what later callers get.
 */
#include "core/random.h"

namespace toehold {

std::uint64_t Random::next() {
    std::uint64_t bits = state_ += 0x9e3779b97f4a7c15;
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
}

// The top 24 bits are as many as a float holds exactly, so the largest, 0xffffff, gives exactly 1.
float Random::unit() { return static_cast<float>(next() >> 40) / 0xffffff; }

int Random::below(int low, int high) {
    if (high <= low) return low;
    // Widened first, because the distance between two ints can overflow an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

Vec3 Random::insideUnitSphere() {
    while (true) {
        const Vec3 point{between(-1, 1), between(-1, 1), between(-1, 1)};
        if (squaredLength(point) <= 1) return point;
    }
}

} // namespace toehold
