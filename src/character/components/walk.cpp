#include "character/components/walk.h"

#include "scene/world.h"

namespace toehold::Pellor::Components {

namespace {

constexpr float speedBand = 0.1f;           // m/s; this near the full speed, the goal is simply taken
constexpr float halfASixtieth = 1.0f / 120; // seconds
constexpr float noticeable = 1e-3f;         // m/s; a change of speed that the walk did not make

} // namespace

float Walk::rate() const { return rateOfShareAt60(speedChangeRate_ / 60); }

Stretch Walk::ease(float speed, Goal goal, float seconds) const {
    if (std::abs(speed - goal.target) <= speedBand) return {goal.speed(), goal.speed() * seconds};
    const float rate = this->rate(), share = smoothingShare(rate, seconds);
    const float ground = goal.speed() * seconds + (speed - goal.speed()) * (std::isinf(rate) ? 0 : share / rate);
    return {std::nearbyint(blend(speed, goal.speed(), share) * 1000) / 1000, ground};
}

std::optional<Walk::Handover> Walk::start(Goal goal, float present, float lead, Vec3 flown) {
    const std::uint64_t frame = world().clock().frame;
    const bool running = stride_ || previous_;
    if (!running) speed_ = stepStart_ = pace_ = present;
    Stride next{goal, frame, lead};
    // Asked again before a step has followed it, a goal keeps the moment at which it was first asked.
    if (stride_ && stride_->goal == goal) {
        next.fresh = stride_->fresh && !stride_->stepped;
        next.lead = stride_->lead;
    }
    if (stride_ && stride_->frame < frame) previous_ = stride_;
    stride_ = next;

    // Unless something has stopped the body since, as a wall would.
    const std::optional<Handover> handover = std::exchange(handover_, std::nullopt);
    if (running || !handover || frame - handover->frame > 1 || distance(flown, handover->velocity) > noticeable)
        return std::nullopt;
    return handover;
}

Stretch Walk::takeOver(float seconds) {
    const Stretch walked = ease(ease(speed_, stride_->goal, halfASixtieth).speed, stride_->goal, seconds);
    speed_ = stepStart_ = pace_ = walked.speed;
    stride_->fresh = false;
    return walked;
}

// A step may begin before the moment at which a new goal was asked: the part of it after that moment is eased again
// toward the new goal, and its ground taken back.
std::optional<float> Walk::step(float seconds, float present) {
    const std::uint64_t frame = world().clock().frame;
    Stride* asked = stride_ && stride_->frame < frame ? &*stride_ : previous_ ? &*previous_ : nullptr;
    if (!asked || frame - asked->frame > 1 || seconds <= 0) return std::nullopt;
    if (std::abs(present - pace_) > noticeable)
        speed_ = stepStart_ = pace_ = present; // a wall or a push has changed it

    const float early = asked->fresh ? std::min(asked->lead, seconds) : 0;
    float start = speed_;
    if (asked->fresh) {
        if (early > 0 && followed_) start = ease(stepStart_, followed_->goal, seconds - early).speed;
        start = ease(start, asked->goal, halfASixtieth).speed;
    }
    const Stretch stretch = ease(start, asked->goal, early + seconds);
    stepStart_ = speed_;
    speed_ = stretch.speed;
    pace_ = std::max(0.0f, (stretch.ground - pace_ * early) / seconds);
    asked->stepped = true;
    asked->fresh = false;
    // The same goal asked again in this frame, before the step, is no longer new either.
    if (asked != &*stride_ && stride_->goal == asked->goal) stride_->fresh = false;
    followed_ = *asked;
    return pace_;
}

void Walk::handOver(const Handover& handover) {
    interrupt();
    handover_ = handover;
}

void Walk::interrupt() {
    stride_ = previous_ = followed_ = std::nullopt;
    handover_.reset();
}

} // namespace toehold::Pellor::Components
