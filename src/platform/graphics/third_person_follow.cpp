#include "graphics/third_person_follow.h"

#include "physics/physics.h"

namespace toehold {
namespace {

constexpr float swingUpTime = 0.1f, swingDownTime = 0.3f; // seconds
constexpr float longestLag = 1;                           // metres, so that even a falling target stays in the picture

/// The share of a gap that is left after `elapsed`, when a hundredth is left after `settling`.
float leftAfter(float elapsed, float settling) { return settling > 0 ? std::pow(0.01f, elapsed / settling) : 0; }

} // namespace

TOEHOLD_COMPONENT(ThirdPersonFollow);

void ThirdPersonFollow::describe(Fields& f) {
    f("cameraDistance", cameraDistance)("shoulderOffset", shoulderOffset)("damping", damping);
    f("cameraRadius", cameraRadius)("recovery", recovery)("elbowRoom", elbowRoom)("obstacles", obstacles);
}

Vec3 ThirdPersonFollow::advance(Vec3 target, Quat facing, float deltaTime) {
    const Quat heading = fromYaw(yawOf(facing));
    if (!trailing_) extension_ = 1;
    Vec3 lag = glm::conjugate(heading) * (trailing_.value_or(target) - target);
    for (int side = 0; side < 3; ++side) lag[side] *= leftAfter(deltaTime, damping[side]);
    trailing_ = moveTowards(target, target + heading * lag, longestLag);

    // In two legs, so that a wall beside the target takes away the lag and not the height.
    const Vec3 raised = reach(target, target + heading * shoulderOffset);
    const Vec3 shoulder = reach(raised, raised + *trailing_ - target);
    const float wanted = swingForRoom(shoulder, facing);
    swing_ = smoothDamp(swing_, wanted, swingSpeed_, wanted > swing_ ? swingUpTime : swingDownTime, deltaTime);
    const Vec3 arm = aim(facing) * axis::back * cameraDistance;
    const float free = cameraDistance > 0 ? roomBehind(shoulder, facing, swing_) / cameraDistance : 1;
    // A wall pushes the camera in at once, but it lets go gently, unless the camera is short of room.
    extension_ = std::min(free, blend(free, extension_, leftAfter(deltaTime, wanted > 0 ? swingDownTime : recovery)));
    return pivot(shoulder, facing, swing_) + arm * extension_;
}

Vec3 ThirdPersonFollow::pivot(Vec3 shoulder, Quat facing, float swing) const {
    constexpr float leanPerDegree = 0.008f; // metres
    return reach(shoulder, shoulder + fromYaw(yawOf(facing)) * axis::forward * swing * leanPerDegree);
}

float ThirdPersonFollow::roomBehind(Vec3 shoulder, Quat facing, float swing) const {
    const Vec3 from = pivot(shoulder, facing, swing);
    return distance(from, reach(from, from + facing * fromEuler(swing, 0, 0) * axis::back * cameraDistance));
}

float ThirdPersonFollow::swingForRoom(Vec3 shoulder, Quat facing) const {
    constexpr float steepest = 78; // degrees of pitch
    constexpr int strides = 13;
    constexpr float worthwhile = 1.5f; // times the room that it has without
    const float level = roomBehind(shoulder, facing, 0);
    if (level >= std::min(elbowRoom, cameraDistance)) return 0;

    float best = 0, most = level * worthwhile;
    const float widest = steepest - angleDifference(0, toEuler(facing).x);
    for (int stride = 1; stride <= strides; ++stride) {
        const float swing = std::max(widest, 0.0f) * float(stride) / strides;
        const float room = roomBehind(shoulder, facing, swing);
        if (room >= elbowRoom) return swing;
        if (room > most) std::tie(best, most) = std::pair(swing, room);
    }
    return best;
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
