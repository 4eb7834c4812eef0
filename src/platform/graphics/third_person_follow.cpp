#include "graphics/third_person_follow.h"

#include "physics/physics.h"

namespace toehold {
namespace {

constexpr float longestLag = 1; // metres, so that even a falling target stays in the picture

/// The share of a gap that is left after `elapsed`, when a hundredth is left after `settling`.
float leftAfter(float elapsed, float settling) { return settling > 0 ? std::pow(0.01f, elapsed / settling) : 0; }

} // namespace

TOEHOLD_COMPONENT(ThirdPersonFollow);

void ThirdPersonFollow::describe(Fields& f) {
    f("cameraDistance", cameraDistance)("shoulderOffset", shoulderOffset)("damping", damping);
    f("cameraRadius", cameraRadius)("recovery", recovery)("obstacles", obstacles);
}

Vec3 ThirdPersonFollow::advance(Vec3 target, Quat facing, float deltaTime) {
    const Quat heading = fromYaw(yawOf(facing));
    if (!trailing_) extension_ = 1;
    Vec3 lag = glm::conjugate(heading) * (trailing_.value_or(target) - target);
    for (int side = 0; side < 3; ++side) lag[side] *= leftAfter(deltaTime, damping[side]);
    trailing_ = moveTowards(target, target + heading * lag, longestLag);

    const Vec3 shoulder = reach(target, *trailing_ + heading * shoulderOffset);
    const Vec3 arm = facing * axis::back * cameraDistance;
    const float free = cameraDistance > 0 ? distance(shoulder, reach(shoulder, shoulder + arm)) / cameraDistance : 1;
    // A wall pushes the camera in at once, but it lets go gently.
    extension_ = std::min(free, blend(free, extension_, leftAfter(deltaTime, recovery)));
    return shoulder + arm * extension_;
}

Vec3 ThirdPersonFollow::reach(Vec3 from, Vec3 to) const {
    float free = distance(from, to);
    if (free < 1e-4f) return from;
    // A probe is blind to a wall that it starts in, as it may when the target hugs one; a thinner probe is not.
    for (const float radius : {cameraRadius, cameraRadius / 2, 0.0f}) {
        const Hit hit = physics().cast(Capsule::sphere(from, radius), to - from, free, {obstacles, Triggers::Ignore});
        if (hit) free = std::max(hit.distance - (cameraRadius - radius) - 0.01f, 0.0f);
    }
    return moveTowards(from, to, free);
}

} // namespace toehold
