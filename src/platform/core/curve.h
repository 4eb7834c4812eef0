#pragma once

#include <vector>

namespace toehold {

/// A value over time: cubic between its keys, and level beyond the first and the last.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
        float slope = 0; ///< value per unit of time, as the curve passes the key
    };

    std::vector<Key> keys; ///< in order of time

    /// From (0, 0) to (1, 1).
    static Curve linear() { return {{{0, 0, 1}, {1, 1, 1}}}; }
    static Curve smooth() { return {{{0, 0, 0}, {1, 1, 0}}}; }

    float at(float time) const;
};

} // namespace toehold
