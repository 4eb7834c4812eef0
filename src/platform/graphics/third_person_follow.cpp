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
    if (!trail_) extension_ = 1;
    const Vec3 lag = lagAfter(trail_.value_or(Trail{target, target}), target, heading, deltaTime);
    trail_ = Trail{target, moveTowards(target, target + heading * lag, longestLag)};
    const Vec3& trailing = trail_->trailing;

    // In two legs, so that a wall beside the target takes away the lag and not the height.
    const Vec3 raised = reach(target, target + heading * shoulderOffset);
    const Vec3 shoulder = reach(raised, raised + trailing - target);
    const float wanted = swingForRoom(shoulder, facing);
    swing_ = smoothDamp(swing_, wanted, swingSpeed_, wanted > swing_ ? swingUpTime : swingDownTime, deltaTime);
    const Vec3 arm = aim(facing) * axis::back * cameraDistance;
    const float free = cameraDistance > 0 ? roomBehind(shoulder, facing, swing_) / cameraDistance : 1;
    // A wall pushes the camera in at once, but it lets go gently, unless the camera is short of room.
    extension_ = std::min(free, blend(free, extension_, leftAfter(deltaTime, wanted > 0 ? swingDownTime : recovery)));
    return pivot(shoulder, facing, swing_) + arm * extension_;
}

Vec3 ThirdPersonFollow::lagAfter(const Trail& trail, Vec3 target, Quat heading, float deltaTime) const {
    const Vec3 behind = glm::conjugate(heading) * (trail.trailing - trail.target);
    const Vec3 moved = glm::conjugate(heading) * (target - trail.target);
    Vec3 lag{0};
    for (int side = 0; side < 3; ++side) {
        if (damping[side] <= 0) continue;
        const float rate = std::log(100.0f) / damping[side], kept = leftAfter(deltaTime, damping[side]);
        // Of the way that the target went in the frame, this much was made up before the frame ended.
        const float caughtUp = deltaTime > 0 ? (1 - kept) / (rate * deltaTime) : 1;
        lag[side] = behind[side] * kept - moved[side] * caughtUp;
    }
    return lag;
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
