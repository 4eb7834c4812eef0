/*
 * Walks an object along a path over the navigation mesh, turning and braking on the way.
 * `setDestination` stores the corners in reverse, so the next one is at the back and is cheap to
 * drop. `onFrame` turns, sets the pace, then moves; without a path or a mesh it stands still.
 */
#include "navigation/nav_agent.h"

#include "navigation/nav_surface.h"
#include "scene/component_registry.h"

namespace toehold {

TOEHOLD_COMPONENT(NavAgent);

void NavAgent::setDestination(Vec3 destination) {
    const NavMesh* mesh = NavSurface::meshAt(object().position());
    corners_ = mesh ? mesh->findPath(object().position(), destination) : std::vector<Vec3>();
    std::ranges::reverse(corners_);
    if (!corners_.empty()) corners_.pop_back(); // where it stands
}

float NavAgent::remainingDistance() const {
    float total = 0;
    Vec3 from = object().position();
    for (auto corner = corners_.rbegin(); corner != corners_.rend(); from = *corner++) total += distance(from, *corner);
    return total;
}

void NavAgent::onFrame() {
    const NavMesh* mesh = corners_.empty() ? nullptr : NavSurface::meshAt(object().position());
    if (!mesh) {
        pace_ = 0;
        return;
    }
    const Vec3 from = object().position();
    const Vec3 heading = horizontal(corners_.back() - from);
    if (!isZero(heading)) {
        const float yaw = yawOf(object().forward());
        object().setRotation(
            fromYaw(yaw + moveTowards(0, angleDifference(yaw, yawOf(heading)), turnSpeed * deltaTime())));
    }

    // It slows down to turn rather than walk sideways, and brakes in time for the end.
    const float facing = clamp01(dot(object().forward(), normalized(heading)));
    // The speed from which it can still brake over the distance left: at 8 m/s² with 1 metre to
    // go, 4 m/s.
    const float stoppable = std::sqrt(2 * acceleration * remainingDistance());
    pace_ = moveTowards(pace_, std::min(speed * facing, stoppable), acceleration * deltaTime());

    Vec3 to = from;
    for (float stride = pace_ * deltaTime(); !corners_.empty(); corners_.pop_back()) {
        const Vec3 leg = horizontal(corners_.back() - to);
        to += normalized(leg) * std::min(stride, length(leg));
        // What is left of the stride goes into the next leg: a stride of 0.5 over a leg of 0.3
        // carries 0.2 round the corner.
        stride -= length(leg);
        if (stride < -0.001f) break;
    }
    object().setPosition(mesh->slide(from, to));
}

} // namespace toehold
