/*
 * Records the climber frame by frame and answers questions about the recording, such as when a
 * value reached a level or how far the camera turned. Samples are only added at the end, so an
 * index taken from size() or find() stays good as a starting point for later searches.
 */
#include "playtest/track.h"

#include "animation/animator.h"
#include "character/controller/cs_player_controller.h"
#include "playtest/hanging.h"

namespace toehold::playtest {
namespace {

Sample sampleNow() {
    const Object& body = Climber::object();
    const auto controller = body.get<Pellor::Controller::CSPlayerController>();
    const auto animator = body.get<Animator>();
    const StateInfo clip = animator->targetState();
    return {.time = world().clock().time,
            .position = Climber::position(),
            .velocity = Climber::velocity(),
            .grounded = Climber::isGrounded(),
            .hanging = Climber::ability() == "ClimbAbility" && heldLedge(),
            .ability = Climber::ability(),
            .heading = yawOf(body.rotation()),
            .look = yawOf(controller->CameraTarget->rotation()),
            .leftFoot = animator->bonePosition(HumanBone::LeftFoot),
            .rightFoot = animator->bonePosition(HumanBone::RightFoot),
            .clipTime = clip.normalizedTime * clip.length,
            .clipShare = clip.normalizedTime};
}

// Starts from the later sample, so whatever cannot be blended, such as the ability, the flags and
// the clip's times, is taken from there. Angles go by their difference: halfway from 350 to 10
// degrees is 360, not 180.
Sample between(const Sample& a, const Sample& b, float share) {
    Sample mixed = b;
    mixed.time = a.time + (b.time - a.time) * share;
    mixed.position = blend(a.position, b.position, share);
    mixed.velocity = blend(a.velocity, b.velocity, share);
    mixed.heading = a.heading + angleDifference(a.heading, b.heading) * share;
    mixed.look = a.look + angleDifference(a.look, b.look) * share;
    mixed.leftFoot = blend(a.leftFoot, b.leftFoot, share);
    mixed.rightFoot = blend(a.rightFoot, b.rightFoot, share);
    return mixed;
}

} // namespace

Track::Track(Playtest& test) {
    // The first sample is taken at once, so latest() has something to return before a frame has
    // passed. The climber must therefore exist already.
    samples_.push_back(sampleNow());
    test.afterFrame.subscribe(this, [this] { samples_.push_back(sampleNow()); });
}

std::optional<Sample> Track::reaches(const std::function<float(const Sample&)>& value, float level, size_t from) const {
    if (from >= samples_.size()) return {};
    if (value(samples_[from]) >= level) return samples_[from];
    for (size_t i = from + 1; i < samples_.size(); ++i) {
        const float before = value(samples_[i - 1]), after = value(samples_[i]);
        // The sample before is still below the level, or the search would have ended there, so the
        // divisor is above zero. From 0.8 to 1.2 with a level of 1, the share is 0.5.
        if (after >= level) return between(samples_[i - 1], samples_[i], (level - before) / (after - before));
    }
    return {};
}

size_t Track::find(const std::function<bool(const Sample&)>& condition, size_t from) const {
    for (size_t i = from; i < samples_.size(); ++i)
        if (condition(samples_[i])) return i;
    return samples_.size();
}

// Adds up the turns between frames, so two full turns give 720 and a turn back cancels one forth.
float Track::lookTurned(size_t from) const {
    float turned = 0;
    for (size_t i = from + 1; i < samples_.size(); ++i)
        turned += angleDifference(samples_[i - 1].look, samples_[i].look);
    return turned;
}

Vec3 groundCrossing(const Sample& air, float ground, float gravity, bool later) {
    // The roots of height + rise t - gravity t² / 2 = ground.
    const float rise = air.velocity.y, drop = air.position.y - ground;
    // A flight that never gets as high as the ground has no real root. The zero then gives the
    // time of its highest point, whichever crossing was asked for.
    const float root = std::sqrt(std::max(0.0f, rise * rise + 2 * gravity * drop));
    // Gravity is a positive number here. With no rise, a drop of 5 and a gravity of 10, the root
    // is 10 and the times are 1 and -1.
    const float time = (rise + (later ? root : -root)) / gravity;
    return Vec3(air.position.x + air.velocity.x * time, ground, air.position.z + air.velocity.z * time);
}

} // namespace toehold::playtest
