#pragma once

#include "core/math.h"

#include <string>
#include <vector>

namespace toehold::bake {

/// A figure as runs of straight edges, with y down.
class Contour {
public:
    /// Reads the absolute M, L, Q, C and Z commands of an SVG path. Throws std::invalid_argument on anything else.
    static Contour path(const std::string& commands);
    /// Degrees, anticlockwise from the right.
    static Contour arc(Vec2 center, float radius, float from, float to);
    static Contour box(Vec2 corner, Vec2 size);

    /// Adds the figure's copies, spread evenly around a point, so that there are `count` in all.
    void repeatAround(Vec2 center, int count);

    float distanceToEdge(Vec2 point) const;
    bool encloses(Vec2 point) const;

private:
    std::vector<std::vector<Vec2>> runs_;
};

} // namespace toehold::bake
