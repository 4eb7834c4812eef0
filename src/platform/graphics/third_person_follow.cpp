#include "graphics/third_person_follow.h"

#include "graphics/virtual_camera.h"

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
    f("cameraRadius", cameraRadius)("recovery", recovery)("elbowRoom", elbowRoom)("steepest", steepest);
    f("subjectOffset", subjectOffset)("obstacles", obstacles)("screens", screens);
}

Vec3 ThirdPersonFollow::advance(Vec3 target, Quat facing, float deltaTime) {
    const Quat heading = fromYaw(yawOf(facing));
    if (!trail_) extension_ = 1;
    const Vec3 lag = lagAfter(trail_.value_or(Trail{target, target}), target, heading, deltaTime);
    trail_ = Trail{target, moveTowards(target, target + heading * lag, longestLag)};
    const Vec3& trailing = trail_->trailing;

    // In two legs, so that a wall beside the target takes away the lag and not the height.
    const Vec3 raised = reach(target, target + heading * shoulderOffset);
    const Setting setting{reach(raised, raised + trailing - target), target + heading * subjectOffset, facing};
    const float wanted = swingForRoom(setting);
    swing_ = smoothDamp(swing_, wanted, swingSpeed_, wanted > swing_ ? swingUpTime : swingDownTime, deltaTime);
    // However fast the look turns down, together they never look down further than the look alone may.
    swing_ = std::min(swing_, std::max(steepest - angleDifference(0, toEuler(facing).x), 0.0f));
    const Vec3 arm = aim(facing) * axis::back * cameraDistance;
    const Room room = roomBehind(setting, swing_);
    // Where no place on the arm shows the subject, at least the camera stays out of the walls.
    const float free = cameraDistance > 0 ? (room.inSight > 0 ? room.inSight : room.free) / cameraDistance : 1;
    // A wall pushes the camera in at once, but it lets go gently, unless the camera is short of room.
    extension_ = std::min(free, blend(free, extension_, leftAfter(deltaTime, wanted > 0 ? swingDownTime : recovery)));
    return pivot(setting, swing_) + arm * extension_;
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

Vec3 ThirdPersonFollow::pivot(const Setting& setting, float swing) const {
    constexpr float leanPerDegree = 0.008f; // metres
    // Only as far as it looks down: a swing that takes up a look upwards is no view from above.
    const float downwards = std::clamp(angleDifference(0, toEuler(setting.facing).x) + swing, 0.0f, swing);
    const Vec3 lean = fromYaw(yawOf(setting.facing)) * axis::forward * downwards * leanPerDegree;
    return reach(setting.shoulder, setting.shoulder + lean);
}

ThirdPersonFollow::Room ThirdPersonFollow::roomBehind(const Setting& setting, float swing) const {
    constexpr int tries = 12; // nearer and nearer, until the subject is in sight
    const Vec3 from = pivot(setting, swing);
    const Quat aimed = setting.facing * fromEuler(swing, 0, 0);
    const Vec3 back = aimed * axis::back;
    const float free = distance(from, reach(from, from + back * cameraDistance));
    for (int step = 0; step < tries; ++step) {
        const float room = free * static_cast<float>(tries - step) / tries;
        if (keepsInSight(setting, from + back * room, aimed)) return {room, free};
    }
    return {0, free};
}

bool ThirdPersonFollow::keepsInSight(const Setting& setting, Vec3 eye, Quat aimed) const {
    constexpr float margin = 4; // degrees kept clear between the subject and the edge of the view
    const VirtualCamera* lens = get<VirtualCamera>();
    const Vec3 seen = glm::conjugate(aimed) * (setting.subject - eye);
    const float halfView = (lens ? lens->fieldOfView : 60) / 2 - margin;
    if (seen.z <= 0 || std::abs(degrees(std::atan2(seen.y, seen.z))) > halfView) return false;
    const float gap = distance(eye, setting.subject);
    return !physics().ray(eye, setting.subject - eye, gap, {obstacles | screens, Triggers::Ignore});
}

float ThirdPersonFollow::swingForRoom(const Setting& setting) const {
    constexpr int strides = 13;
    constexpr float worthwhile = 1.5f; // times the room that it has without
    const float level = roomBehind(setting, 0).inSight;
    if (level >= std::min(elbowRoom, cameraDistance)) return 0;

    float best = 0, most = level * worthwhile;
    const float widest = steepest - angleDifference(0, toEuler(setting.facing).x);
    for (int stride = 1; stride <= strides; ++stride) {
        const float swing = std::max(widest, 0.0f) * float(stride) / strides;
        const float room = roomBehind(setting, swing).inSight;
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
