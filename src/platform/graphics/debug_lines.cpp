/*
 * Keeps timed line segments in a system of the current world. Spheres and capsules are broken down
 * into such segments as they are added, so expiry and reading deal with plain lines. A line added
 * for zero seconds already counts as expired, but stays until the next input phase sweeps it out.
 */
#include "graphics/debug_lines.h"

#include "scene/world.h"

namespace toehold::debugLines {
namespace {

class Lines final : public System {
public:
    std::vector<Line> lines;

    void run(Phase phase) override {
        if (phase == Phase::Input)
            std::erase_if(lines, [](const Line& old) { return old.until <= world().clock().time; });
    }
};

} // namespace

void line(Vec3 from, Vec3 to, Color color, float seconds) {
    world().system<Lines>().lines.push_back({from, to, color, world().clock().time + seconds});
}

void sphere(Vec3 centre, float radius, Color color, float seconds) {
    constexpr int sides = 16;
    for (const Quat& plane : {noRotation, fromEuler(90, 0, 0), fromEuler(0, 0, 90)}) {
        const auto corner = [&](int side) {
            return centre + plane * fromYaw(360.0f * static_cast<float>(side) / sides) * axis::forward * radius;
        };
        // The last side ends at corner 16, a yaw of 360 degrees, which closes the ring.
        for (int side = 0; side < sides; ++side) line(corner(side), corner(side + 1), color, seconds);
    }
}

void capsule(Vec3 first, Vec3 second, float radius, Color color, float seconds) {
    sphere(first, radius, color, seconds);
    sphere(second, radius, color, seconds);
    const Quat along = lookRotation(second - first);
    for (const Vec3& side : {axis::left, axis::right, axis::up, axis::down})
        line(first + along * side * radius, second + along * side * radius, color, seconds);
}

// The span looks straight into the stored vector, so adding a line or reaching the next input
// phase may invalidate it.
std::span<const Line> all() { return world().system<Lines>().lines; }

} // namespace toehold::debugLines
