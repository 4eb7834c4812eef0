#include "graphics/third_person_follow.h"

#include "graphics/virtual_camera.h"

#include "physics/physics.h"

namespace toehold {
namespace {

constexpr float swingUpTime = 0.1f, swingDownTime = 0.3f; // seconds
constexpr float longestLag = 1;                           // metres, so that even a falling target stays in the picture
constexpr float centred = 12, loosest = 4; // degrees kept clear round the subject, at best and at the least
constexpr float nodding = 0.15f;           // metres that the subject may bob down, as a head does in a lean or a push
constexpr float crouching = 0.75f;         // metres that a crouch or a landing takes the subject down
constexpr float sway = 0.08f;              // metres that it may sway to and fro, which tells in a view from above

/// Degrees that a rotation looks down, in -180..180.
float pitchOf(Quat rotation) { return angleDifference(0, toEuler(rotation).x); }

/// The share of a gap that is left after `elapsed`, when a hundredth is left after `settling`.
float leftAfter(float elapsed, float settling) { return settling > 0 ? std::pow(0.01f, elapsed / settling) : 0; }

} // namespace

TOEHOLD_COMPONENT(ThirdPersonFollow);

void ThirdPersonFollow::describe(Fields& f) {
    f("cameraDistance", cameraDistance)("shoulderOffset", shoulderOffset)("damping", damping);
    f("cameraRadius", cameraRadius)("recovery", recovery)("elbowRoom", elbowRoom)("steepest", steepest);
    f("steepestUp", steepestUp);
    f("subjectOffset", subjectOffset)("obstacles", obstacles)("screens", screens);
}

ThirdPersonFollow::View ThirdPersonFollow::advance(Vec3 target, Quat facing, float deltaTime) {
    const Quat heading = fromYaw(yawOf(facing));
    if (!trail_) extension_ = 1;
    const Vec3 lag = lagAfter(trail_.value_or(Trail{target, target}), target, heading, deltaTime);
    trail_ = Trail{target, moveTowards(target, target + heading * lag, longestLag)};
    const Vec3& trailing = trail_->trailing;

    // In two legs, so that a wall beside the target takes away the lag and not the height.
    const Vec3 raised = reach(target, target + heading * shoulderOffset);
    const Setting setting{reach(raised, raised + trailing - target), target + heading * subjectOffset, facing};
    const Raise wanted = raiseForRoom(setting);
    swing_ =
        smoothDamp(swing_, wanted.swing, swingSpeed_, wanted.swing > swing_ ? swingUpTime : swingDownTime, deltaTime);
    for (const int side : {0, 2}) {
        const bool out = std::abs(wanted.lean[side]) > std::abs(lean_[side]);
        lean_[side] =
            smoothDamp(lean_[side], wanted.lean[side], leanSpeed_[side], out ? swingUpTime : swingDownTime, deltaTime);
    }
    Room room = roomBehind(setting, {swing_, lean_});
    // A glide that would lose sight of the subject on the way is cut short.
    if (const Room aimedAt = roomBehind(setting, wanted); room.inSight <= 0 && aimedAt.inSight > 0) {
        std::tie(swing_, lean_, room) = std::tuple(wanted.swing, wanted.lean, aimedAt);
        swingSpeed_ = 0;
        leanSpeed_ = Vec3(0);
    }
    // However fast the look turns down, together they never look down further than the look alone may.
    swing_ = std::min(swing_, std::max(steepest - angleDifference(0, toEuler(facing).x), 0.0f));
    const Vec3 arm = aim(facing) * axis::back * cameraDistance;
    lastSlope_ = angleDifference(0, toEuler(facing).x) + swing_;
    // Where no place on the arm shows the subject, at least the camera stays out of the walls.
    const float free = cameraDistance > 0 ? (room.inSight > 0 ? room.inSight : room.free) / cameraDistance : 1;
    // A wall pushes the camera in at once, but it lets go gently, unless the camera is short of room.
    extension_ =
        std::min(free, blend(free, extension_, leftAfter(deltaTime, wanted.swing > 0 ? swingDownTime : recovery)));
    const Vec3 from = pivot(setting, lean_);
    // Nor does it glide where it would lose sight of the subject.
    if (room.inSight > 0 && !keepsInSight(setting, from + arm * extension_, aim(facing))) extension_ = free;
    // Close to the subject, as under a ledge, a swing that keeps it only just on the screen loses it as it moves.
    const View swung{from + arm * extension_, turnedToSubject(setting, from + arm * extension_, aim(facing))};
    const float near = distance(swung.eye, setting.subject);
    const bool seen = keepsSwayInSight(setting, swung.eye, swung.aim);
    const bool overhead = pitchOf(swung.aim) > steepest - 1; // as steep as the look may be, and still short of room
    if (seen && (near >= elbowRoom || !overhead)) return swung;
    // Pressed in close over the subject, a view from its own side of the wall may stand back further.
    constexpr float worthwhile = 1.5f; // times as far
    const std::optional<View> beside = lineOfSight(setting, swung.aim);
    if (!seen) return beside.value_or(swung);
    return beside && distance(beside->eye, setting.subject) > near * worthwhile ? *beside : swung;
}

Quat ThirdPersonFollow::turnedToSubject(const Setting& setting, Vec3 eye, Quat aimed) const {
    // It lets a subject drift a little into the margin before it turns, so that a swing that is settling into place
    // is left to do so; once it turns, it brings the subject out of the margin.
    constexpr float drift = loosest / 2, spare = 0.5f; // degrees
    // Degrees to turn down for the lowest point, and up for the highest, to bring each out of the margin.
    float down = 0, up = 0;
    const std::array<Vec3, 4> swaying = swayed(setting, aimed);
    std::vector<Vec3> points(swaying.begin(), swaying.end());
    // Looking up, the camera is low, and a crouching subject is the first to drop out of the bottom of the view.
    const float pitch = pitchOf(aimed);
    if (pitch < 0) points.push_back(setting.subject + axis::down * crouching);
    for (const Vec3& subject : points) {
        const Vec3 seen = glm::conjugate(aimed) * (subject - eye);
        const float below = degrees(std::atan2(-seen.y, seen.z));
        down = std::max(down, below - (halfView() - loosest));
        up = std::max(up, -below - (halfView() - loosest));
    }
    const float wanted = down > drift ? down + spare : up > drift ? -up - spare : 0;
    const float turn = std::clamp(wanted, std::min(-steepestUp - pitch, 0.0f), std::max(steepest - pitch, 0.0f));
    return aimed * fromEuler(turn, 0, 0);
}

std::optional<ThirdPersonFollow::View> ThirdPersonFollow::lineOfSight(const Setting& setting, Quat aimed) const {
    constexpr int tries = 16;       // nearer and nearer, until the subject is in sight
    constexpr float slopeStep = 10; // degrees, steeper and steeper up to straight over the subject
    const Vec3 middle = setting.subject + axis::down * (nodding / 2);
    const float yaw = yawOf(aimed);
    std::optional<View> best;
    float most = 0;
    for (float slope = std::clamp(pitchOf(aimed), -steepestUp, steepest); slope <= 90.01f; slope += slopeStep) {
        // Looking straight at the subject where the look may, and else as steeply as it may.
        const Quat aim = fromYaw(yaw) * fromEuler(std::min(slope, steepest), 0, 0);
        const Vec3 back = fromYaw(yaw) * fromEuler(std::min(slope, 90.0f), 0, 0) * axis::back;
        const float free = distance(middle, reach(middle, middle + back * cameraDistance));
        for (int step = 0; step < tries; ++step) {
            const float room = free * static_cast<float>(tries - step) / tries;
            if (room <= most) break;
            if (keepsSwayInSight(setting, middle + back * room, aim)) {
                std::tie(best, most) = std::pair(View{middle + back * room, aim}, room);
                break;
            }
        }
        if (most >= elbowRoom) break;
    }
    return best;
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

Vec3 ThirdPersonFollow::pivot(const Setting& setting, Vec3 lean) const {
    return reach(setting.shoulder, setting.shoulder + fromYaw(yawOf(setting.facing)) * lean);
}

std::array<Vec3, 4> ThirdPersonFollow::swayed(const Setting& setting, Quat aimed) {
    const Vec3 ahead = fromYaw(yawOf(aimed)) * axis::forward * sway;
    const Vec3 nodded = setting.subject + axis::down * nodding;
    return {setting.subject - ahead, setting.subject + ahead, nodded - ahead, nodded + ahead};
}

bool ThirdPersonFollow::keepsSwayInSight(const Setting& setting, Vec3 eye, Quat aimed) const {
    if (!keepsInSight(setting, eye, aimed, loosest)) return false;
    // A sway shifts the subject on the screen, but it does not take the subject behind a wall.
    const float slope = std::tan(radians(halfView() - loosest));
    for (const Vec3& subject : swayed(setting, aimed)) {
        const Vec3 seen = glm::conjugate(aimed) * (subject - eye);
        if (seen.z <= 0 || std::max(std::abs(seen.x), std::abs(seen.y)) > seen.z * slope) return false;
    }
    return true;
}

float ThirdPersonFollow::halfView() const {
    const VirtualCamera* lens = get<VirtualCamera>();
    return (lens ? lens->fieldOfView : 60) / 2;
}

ThirdPersonFollow::Room ThirdPersonFollow::roomBehind(const Setting& setting, Raise raise, float margin) const {
    constexpr int tries = 16; // nearer and nearer, until the subject is in sight
    const Vec3 from = pivot(setting, raise.lean);
    const Quat aimed = setting.facing * fromEuler(raise.swing, 0, 0);
    const Vec3 back = aimed * axis::back;
    const float free = distance(from, reach(from, from + back * cameraDistance));
    for (int step = 0; step < tries; ++step) {
        const float room = free * static_cast<float>(tries - step) / tries;
        if (keepsInSight(setting, from + back * room, aimed, margin)) return {room, free};
    }
    return {0, free};
}

bool ThirdPersonFollow::keepsInSight(const Setting& setting, Vec3 eye, Quat aimed, float margin) const {
    constexpr float sightRadius = 0.1f; // metres kept clear round the line of sight
    const float slope = std::tan(radians(halfView() - margin));
    for (const Vec3& subject : {setting.subject, setting.subject + axis::down * nodding}) {
        const Vec3 seen = glm::conjugate(aimed) * (subject - eye);
        if (seen.z <= 0 || std::max(std::abs(seen.x), std::abs(seen.y)) > seen.z * slope) return false;
        // Past the edge of a wall, and not just past the middle of the subject.
        const float clear = std::max(distance(eye, subject) - sightRadius, 0.0f);
        if (physics().cast(Capsule::sphere(eye, sightRadius), subject - eye, clear,
                           {obstacles | screens, Triggers::Ignore}))
            return false;
    }
    return true;
}

ThirdPersonFollow::Raise ThirdPersonFollow::raiseForRoom(const Setting& setting) const {
    constexpr float slopeStep = 5;          // degrees
    constexpr float worthwhile = 1.5f;      // times the room that it has without
    constexpr float leanPerDegree = 0.008f; // metres; less keeps under a ledge over the target, more gets round it
    const float level = roomBehind(setting, {}).inSight;
    if (level >= std::min(elbowRoom, cameraDistance)) return {};

    std::optional<Raise> best;
    float most = level * worthwhile;
    // The same slopes wherever the look points, so that the view holds still while the look turns.
    const float pitch = angleDifference(0, toEuler(setting.facing).x);
    const auto firstRaise = [&](const std::function<bool(Raise)>& good) -> std::optional<Raise> {
        for (float slope = std::ceil(pitch / slopeStep + 0.01f) * slopeStep; slope <= steepest + 0.01f;
             slope += slopeStep) {
            const float swing = slope - pitch;
            // Only as far as it looks down: a swing that takes up a look upwards is no view from above.
            const float downwards = std::clamp(slope, 0.0f, swing);
            // Ahead, or away from a wall beside the target in a corner.
            for (const float stretch : {1.0f, 0.5f, 1.5f, 2.0f})
                for (const float aside : {0.0f, -45.0f, 45.0f})
                    if (const Raise raise{swing, fromYaw(aside) * axis::forward * downwards * leanPerDegree * stretch};
                        good(raise))
                        return raise;
        }
        return {};
    };
    // Better with the subject near the middle of the view, but anywhere on it will do.
    for (const float margin : {centred, (centred + loosest) / 2})
        if (const auto view =
                firstRaise([&](Raise raise) { return roomBehind(setting, raise, margin).inSight >= elbowRoom; }))
            return *view;
    if (const auto view = firstRaise([&](Raise raise) {
            const float room = roomBehind(setting, raise, loosest).inSight;
            if (room > most) std::tie(best, most) = std::pair(raise, room);
            return room >= elbowRoom;
        }))
        return *view;
    // With the subject out of sight from everywhere, it holds still rather than give up the view that it has.
    return best.value_or(
        level > 0 ? Raise{} : Raise{std::clamp(lastSlope_ - pitch, 0.0f, std::max(steepest - pitch, 0.0f)), lean_});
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
