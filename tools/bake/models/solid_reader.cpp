/*
 * Picks the solid that a shape names and reads its measures and options. readSolid tries the names
 * in a fixed order and returns nothing if none is there, which leaves the error to the caller.
 * Round solids and lumps come first, since they are roughened, each in its own way; the other
 * solids ignore the finish's roughness.
 */
#include "models/solid_reader.h"

#include "core/fields.h"

namespace toehold::sculpt {
namespace {

// The fallback doubles as the variable that the field is read into, so it comes back unchanged if
// the field is absent.
template <class T> T option(Fields& f, std::string_view name, T fallback) {
    f(name, fallback);
    return fallback;
}

template <class Point> std::vector<Point> readPoints(const Source& list, size_t fewest) {
    const auto points = readAs<std::vector<Point>>(list);
    if (points.size() < fewest) list.fail("expected at least " + std::to_string(fewest) + " points");
    // Two equal points in a row would give a tube a stretch without a direction. The first and
    // last point may be equal, which is how a tube closes into a ring.
    for (size_t i = 1; i < points.size(); ++i)
        if (isZero(points[i] - points[i - 1])) list[i].fail("this point repeats the one before it");
    return points;
}

/// A rope between two points, as a parabola.
std::vector<Vec3> sagging(Vec3 from, Vec3 to, float sag) {
    constexpr int steps = 5;
    std::vector<Vec3> path;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        // The factor 4 makes sag the depth at the middle. With five steps no point lies right
        // there: the lowest two, at 0.4 and 0.6, hang 0.96 of the sag.
        path.push_back(blend(from, to, t) + axis::down * (4 * sag * t * (1 - t)));
    }
    return path;
}

Solid readTube(const Source& points, Fields& f, int sides) {
    auto path = readPoints<Vec3>(points, 2);
    // Comes before the radii because it changes the number of points: a sagging tube has six, and
    // a list of radii must match that.
    if (const float sag = option(f, "sag", 0.0f); sag != 0) {
        if (path.size() != 2) points.fail("only a tube of two points can sag");
        path = sagging(path[0], path[1], sag);
    }
    const auto radii = option(f, "radii", std::vector(path.size(), option(f, "radius", 0.05f)));
    if (radii.size() != path.size()) points.fail("expected one radius for each point");
    return solids::tube(path, radii, sides);
}

// The size holds the radius of the ring and then that of its section. The segments run along the
// arc: 8 of them over 90 degrees make 9 points, 11.25 degrees apart. At 360 degrees the last point
// falls on the first, and solids::tube closes the ring without caps.
Solid readRing(Vec2 size, Fields& f, int segments) {
    constexpr int sidesOfSection = 5;
    const float arc = radians(option(f, "arc", 360.0f));
    std::vector<Vec3> path;
    for (int i = 0; i <= segments; ++i) {
        const float angle = arc * float(i) / float(segments);
        path.push_back(size.x * Vec3(std::sin(angle), 0, std::cos(angle)));
    }
    return solids::tube(path, std::vector(path.size(), size.y), sidesOfSection);
}

std::optional<Solid> readRoundSolid(Fields& f, int sides) {
    if (const auto value = f.take("cylinder")) {
        const auto size = readAs<Vec2>(*value);
        return solids::cylinder(size.x, size.y, option(f, "bevel", 0.0f), option(f, "taper", 1.0f), sides);
    }
    if (const auto value = f.take("cone")) {
        const auto size = readAs<Vec2>(*value);
        // A cone is a cylinder that tapers to nothing.
        return solids::cylinder(size.x, size.y, 0, 0, sides);
    }
    if (const auto value = f.take("lathe")) return solids::lathe(readPoints<Vec2>(*value, 2), sides);
    return std::nullopt;
}

std::optional<Solid> readLump(Fields& f, int sides) {
    if (const auto value = f.take("ball")) return solids::ball(readAs<Vec3>(*value), sides);
    if (const auto value = f.take("rock"))
        return solids::rock(readAs<Vec3>(*value), glm::clamp(option(f, "detail", 0), 0, 3));
    return std::nullopt;
}

} // namespace

std::optional<Solid> readSolid(Fields& f, const Finish& finish, Random& random) {
    if (std::optional<Solid> solid = readRoundSolid(f, finish.sides)) {
        // Moves corners sideways only, so that flat ends stay flat.
        solids::roughenSides(*solid, finish.rough, random);
        return solid;
    }
    if (std::optional<Solid> solid = readLump(f, finish.sides)) {
        solids::roughen(*solid, finish.rough, random);
        return solid;
    }
    if (const auto value = f.take("box"))
        return solids::box(readAs<Vec3>(*value), option(f, "bevel", 0.0f), option(f, "taper", Vec2(1)));
    if (const auto value = f.take("prism")) return solids::prism(readPoints<Vec2>(*value, 3), option(f, "depth", 1.0f));
    if (const auto value = f.take("tube")) return readTube(*value, f, finish.sides);
    if (const auto value = f.take("ring")) return readRing(readAs<Vec2>(*value), f, finish.sides);
    return std::nullopt;
}

} // namespace toehold::sculpt
