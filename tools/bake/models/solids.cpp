/*
 * Builds the basic solids as shared corners and triangles, wound so that their normals point
 * outwards. Cylinders, balls and tubes are all stacks of loops that joinLoops connects; boxes and
 * rocks list their faces and let addOutwardFace find the winding; prisms triangulate an outline.
 * Each triangle also carries a band and a stripe, from which the mesher chooses colours. Triangles
 * may have no area, for instance at the tip of a cone, and the mesher drops those.
 */
#include "models/solids.h"

#include <algorithm>
#include <array>
#include <map>
#include <numbers>
#include <utility>

namespace toehold::sculpt::solids {
namespace {

int addCorner(Solid& solid, Vec3 corner) {
    solid.corners.push_back(corner);
    return int(solid.corners.size()) - 1;
}

/// Adds a convex face as a fan.
void addFace(Solid& solid, const std::vector<int>& face, int band = 0, int stripe = 0) {
    for (size_t i = 2; i < face.size(); ++i) solid.triangles.push_back({face[0], face[i - 1], face[i], band, stripe});
}

/// For convex solids about the origin, whose faces all look away from it.
void addOutwardFace(Solid& solid, std::vector<int> face) {
    const Vec3 a = solid.corners[face[0]], b = solid.corners[face[1]], c = solid.corners[face[2]];
    // The first three corners decide. A normal that points back towards the origin means that the
    // face is the wrong way round.
    if (glm::dot(glm::cross(b - a, c - a), a) < 0) std::ranges::reverse(face);
    addFace(solid, face);
}

/// One cross-section of a round shape, in the plane of `across` and `ahead`.
std::vector<int> addLoop(Solid& solid, Vec3 centre, Vec3 across, Vec3 ahead, float radius, int sides) {
    // A loop without a radius is one corner listed once for each side. joinLoops can treat it like
    // any other loop, and the faces at the tip share that corner.
    if (radius <= 0) return std::vector<int>(sides, addCorner(solid, centre));
    std::vector<int> loop;
    for (int side = 0; side < sides; ++side) {
        // Half a step back puts flat sides, not edges, towards the axes: with four sides the
        // corners are at -45, 45, 135 and 225 degrees.
        const float angle = 2 * pi * (float(side) - 0.5f) / float(sides);
        loop.push_back(addCorner(solid, centre + radius * (across * std::sin(angle) + ahead * std::cos(angle))));
    }
    return loop;
}

// The loops need the same number of corners and must follow each other in the direction that makes
// these faces look outwards, which is bottom to top for a lathe. Bands count the gaps between
// loops, stripes the steps around them.
void joinLoops(Solid& solid, const std::vector<std::vector<int>>& loops, bool capped) {
    const int sides = int(loops.front().size()), bands = int(loops.size()) - 1;
    for (int band = 0; band < bands; ++band) {
        const std::vector<int>&low = loops[band], &high = loops[band + 1];
        for (int side = 0; side < sides; ++side) {
            const int next = (side + 1) % sides;
            addFace(solid, {low[side], low[next], high[next], high[side]}, band, side);
        }
    }
    if (capped) {
        // The first cap is reversed so that it looks away from the solid. Both caps take the band
        // next to them.
        addFace(solid, {loops.front().rbegin(), loops.front().rend()}, 0);
        addFace(solid, loops.back(), bands - 1);
    }
}

// Twice the signed area of the triangle, positive if a, b and c run anticlockwise: (0, 0), (1, 0),
// (0, 1) gives 1.
float turnOf(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

/// Cuts an anticlockwise outline into triangles by clipping its ears.
std::vector<std::array<int, 3>> triangulate(const std::vector<Vec2>& outline) {
    std::vector<int> left;
    for (int i = 0; i < int(outline.size()); ++i) left.push_back(i);
    std::vector<std::array<int, 3>> triangles;
    // An ear is a corner that turns left and whose triangle holds no other point that is left.
    // Cutting one changes its neighbours, so the search starts over; a simple outline of five
    // points gives three triangles. If a full round finds no ear, the loop ends with what it has.
    for (size_t i = 0; left.size() > 2 && i < left.size();) {
        const std::array ear{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
        const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
        const auto inside = [&](int other) {
            const Vec2 p = outline[other];
            // The ear's own corners lie on its edges and would otherwise count as inside.
            return std::ranges::count(ear, other) == 0 && turnOf(a, b, p) >= 0 && turnOf(b, c, p) >= 0 &&
                   turnOf(c, a, p) >= 0;
        };
        if (turnOf(a, b, c) > 0 && std::ranges::none_of(left, inside)) {
            triangles.push_back(ear);
            left.erase(left.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    return triangles;
}

// The twelve corners are those of three rectangles at right angles to each other, with sides in
// the golden ratio. On the unit sphere, neighbouring corners have a dot product of about 0.45 and
// other pairs a negative one, so a test for above zero finds the 20 faces.
Solid icosahedron() {
    Solid solid;
    for (int axis = 0; axis < 3; ++axis) {
        for (const Vec2& sign : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
            Vec3 corner(0);
            corner[axis] = sign.x;
            corner[(axis + 1) % 3] = sign.y * std::numbers::phi_v<float>;
            addCorner(solid, glm::normalize(corner));
        }
    }
    const auto neighbours = [&](int a, int b) { return glm::dot(solid.corners[a], solid.corners[b]) > 0; };
    for (int a = 0; a < 12; ++a)
        for (int b = a + 1; b < 12; ++b)
            for (int c = b + 1; c < 12; ++c)
                if (neighbours(a, b) && neighbours(b, c) && neighbours(a, c)) addOutwardFace(solid, {a, b, c});
    return solid;
}

void subdivideSphere(Solid& solid) {
    // Keyed by the two ends in rising order, so that both triangles at an edge get the same middle
    // corner and stay joined.
    std::map<std::pair<int, int>, int> middles;
    const auto middle = [&](int a, int b) {
        const auto [entry, isNew] = middles.try_emplace(std::minmax(a, b));
        if (isNew) entry->second = addCorner(solid, glm::normalize(solid.corners[a] + solid.corners[b]));
        return entry->second;
    };
    // Takes the old triangles out before the new ones go in. Each is replaced by three at its
    // corners and one in the middle, all wound like the original.
    for (const Solid::Triangle& t : std::exchange(solid.triangles, {})) {
        const int ab = middle(t.a, t.b), bc = middle(t.b, t.c), ca = middle(t.c, t.a);
        solid.triangles.insert(solid.triangles.end(), {{t.a, ab, ca}, {t.b, bc, ab}, {t.c, ca, bc}, {ab, bc, ca}});
    }
}

Solid stretched(Solid solid, Vec3 factor) {
    for (Vec3& corner : solid.corners) corner *= factor;
    return solid;
}

} // namespace

Solid box(Vec3 size, float bevel, Vec2 taper) {
    // Stays below half the shortest side, so that bevels from opposite sides cannot meet.
    bevel = std::min(bevel, 0.49f * std::min({size.x, size.y, size.z}));
    // Each of the eight corners splits into three points, one on each face that meets there. With no bevel the
    // three coincide, and the faces between them vanish.
    Solid solid;
    const auto point = [](int corner, int face) { return corner * 3 + face; };
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner's number give its side in x, y and z: corner 5 is at +x, -y, +z.
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        for (int face = 0; face < 3; ++face) {
            // The point on a face keeps the full reach along that face's axis and is set in by the
            // bevel along the other two. For a size of (2, 1, 1) and a bevel of 0.1, the point of
            // corner 7 on the x face is (1, 0.4, 0.4).
            Vec3 reach = size / 2.0f - bevel;
            reach[face] = size[face] / 2;
            addCorner(solid, sign * reach);
        }
        addOutwardFace(solid, {point(corner, 0), point(corner, 1), point(corner, 2)});
    }
    // For each axis, adds the two sides across it and then the bevels of the four edges that run
    // along it.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3, along = 1 << axis, byU = 1 << u, byV = 1 << v;
        for (const int c : {0, along})
            addOutwardFace(solid,
                           {point(c, axis), point(c + byU, axis), point(c + byU + byV, axis), point(c + byV, axis)});
        for (const int c : {0, byU, byV, byU + byV})
            addOutwardFace(solid, {point(c, u), point(c + along, u), point(c + along, v), point(c, v)});
    }
    // The taper goes from 1 at the bottom to its full value at the top, so a taper of 0.5 gives
    // 0.75 halfway up. Its second number applies to z.
    for (Vec3& corner : solid.corners) {
        const Vec2 share = glm::mix(Vec2(1), taper, corner.y / size.y + 0.5f);
        corner *= Vec3(share.x, 1, share.y);
    }
    return solid;
}

// Each point of the profile holds a radius and a height, and the points run from the bottom up.
Solid lathe(std::span<const Vec2> profile, int sides) {
    Solid solid;
    std::vector<std::vector<int>> loops;
    for (const Vec2& point : profile)
        loops.push_back(addLoop(solid, axis::up * point.y, axis::right, axis::forward, point.x, sides));
    joinLoops(solid, loops, true);
    return solid;
}

Solid cylinder(float radius, float height, float bevel, float taper, int sides) {
    const float top = radius * taper, half = height / 2;
    if (bevel <= 0) return lathe(std::array{Vec2(radius, -half), Vec2(top, half)}, sides);
    // The bevels are bands of their own, so the wall is band 1 here but band 0 without a bevel.
    return lathe(std::array{Vec2(radius - bevel, -half), Vec2(radius, bevel - half), Vec2(top, half - bevel),
                            Vec2(top - bevel, half)},
                 sides);
}

Solid ball(Vec3 size, int sides) {
    // Keeps the faces roughly square: 8 sides give 5 bands of 36 degrees from pole to pole.
    const int bands = std::max(3, (sides + 2) / 2);
    std::vector<Vec2> profile{{0, -1}};
    for (int band = 1; band < bands; ++band) {
        const float angle = pi * float(band) / float(bands);
        profile.emplace_back(std::sin(angle), -std::cos(angle));
    }
    profile.emplace_back(0, 1);
    // The profile has a radius of 1, so half the size makes the ball as wide as asked.
    return stretched(lathe(profile, sides), size / 2.0f);
}

Solid rock(Vec3 size, int detail) {
    Solid solid = icosahedron();
    for (int i = 0; i < detail; ++i) subdivideSphere(solid);
    return stretched(std::move(solid), size / 2.0f);
}

Solid prism(std::vector<Vec2> outline, float depth) {
    const int count = int(outline.size());
    float area = 0;
    // Adds up twice the signed area. A negative sum means a clockwise outline, which is reversed
    // because triangulate and the winding of the sides need an anticlockwise one.
    for (int i = 0; i < count; ++i) area += turnOf(Vec2(0), outline[i], outline[(i + 1) % count]);
    if (area < 0) std::ranges::reverse(outline);

    Solid solid;
    // Corner i lies at the back, and i + count is the same point at the front.
    for (const float z : {-depth / 2, depth / 2})
        for (const Vec2& point : outline) addCorner(solid, Vec3(point, z));
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        addFace(solid, {i, next, next + count, i + count}, 0, i);
    }
    for (const auto& [a, b, c] : triangulate(outline)) {
        addFace(solid, {c, b, a});
        addFace(solid, {a + count, b + count, c + count});
    }
    return solid;
}

// Sets a loop at each point, square to the average of the directions before and after it.
// Neighbouring points must differ, and there must be two at least.
Solid tube(std::span<const Vec3> path, std::span<const float> radii, int sides) {
    const size_t last = path.size() - 1;
    const bool closed = last > 2 && glm::distance(path.front(), path.back()) < 1e-4f;
    const auto heading = [&](size_t step) { return glm::normalize(path[step + 1] - path[step]); };

    Solid solid;
    std::vector<std::vector<int>> loops;
    // The starting direction must not run along the tube, or the cross product below would vanish.
    Vec3 ahead = std::abs(heading(0).y) > 0.9f ? axis::forward : axis::up;
    for (size_t i = 0; i <= last; ++i) {
        // At the ends of an open path both directions are those of the one stretch there. A closed
        // path looks across the seam, so that its first and last loop face the same way.
        const size_t before = i > 0 ? i - 1 : closed ? last - 1 : 0, after = i < last ? i : closed ? 0 : last - 1;
        const Vec3 along = glm::normalize(heading(before) + heading(after));
        // Carrying the previous loop's orientation along keeps the tube from twisting.
        const Vec3 across = glm::normalize(glm::cross(along, ahead));
        ahead = glm::cross(across, along);
        loops.push_back(addLoop(solid, path[i], across, ahead, radii[i], sides));
    }
    joinLoops(solid, loops, !closed);
    return solid;
}

// Uses one factor for x and z, so a corner moves towards or away from the upright axis and keeps
// its height.
void roughenSides(Solid& solid, float amount, Random& random) {
    for (Vec3& corner : solid.corners) {
        const float factor = 1 + random.between(-amount, amount);
        corner *= Vec3(factor, 1, factor);
    }
}

void roughen(Solid& solid, float amount, Random& random) {
    // Moves each corner towards or away from the centre: 0.1 allows 0.9 to 1.1 of its distance.
    // Faces that share a corner stay joined.
    for (Vec3& corner : solid.corners) corner *= 1 + random.between(-amount, amount);
}

} // namespace toehold::sculpt::solids
