#pragma once

#include "core/random.h"

#include <span>
#include <vector>

namespace toehold::sculpt {

/// A closed surface of triangles that share their corners.
struct Solid {
    struct Triangle {
        int a, b, c;    ///< cross(b - a, c - a) points outwards
        int band = 0;   ///< which step of a round shape's profile it belongs to
        int stripe = 0; ///< and which of its sides
    };

    std::vector<Vec3> corners;
    std::vector<Triangle> triangles;
};

namespace solids {

/// `taper` is the top's share of the width and depth.
Solid box(Vec3 size, float bevel, Vec2 taper);
/// Spins (radius, y) points about the y axis and closes both ends. One flat side faces +z.
Solid lathe(std::span<const Vec2> profile, int sides);
Solid cylinder(float radius, float height, float bevel, float taper, int sides);
Solid ball(Vec3 size, int sides);
/// An icosahedron whose faces are split in four `detail` times.
Solid rock(Vec3 size, int detail);
/// Extrudes an outline along z. The outline may be concave and run either way round.
Solid prism(std::vector<Vec2> outline, float depth);
/// Sweeps a polygon along a path, with one radius for each point. A path that ends where it began is a loop.
Solid tube(std::span<const Vec3> path, std::span<const float> radii, int sides);

/// Moves each corner by up to `amount` of its distance from the y axis. Heights stay, so that tops stay level.
void roughenSides(Solid& solid, float amount, Random& random);
/// Moves each corner by up to `amount` of its distance from the origin.
void roughen(Solid& solid, float amount, Random& random);

} // namespace solids
} // namespace toehold::sculpt
