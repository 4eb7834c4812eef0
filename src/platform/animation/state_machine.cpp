/*
 * Plays a controller as a list of playbacks, newest last, and turns them on each step into
 * weighted clip shares. A step runs from the newest playback to the oldest, each taking its fade's
 * part of what the newer ones left over, and only then looks for a transition, so a state entered
 * there first contributes in the next step. The leaves are scratch space shared by all playbacks:
 * they must be chosen for a playback just before its shares are written.
 */
#include "animation/state_machine.h"

#include <algorithm>
#include <cmath>

namespace toehold {
namespace {

constexpr int none = AnimatorController::none;
constexpr std::size_t mostPlaybacks = 5;
constexpr float leastWeight = 1e-3f;

/// Gradient bands: a point's influence fades to nothing on the way to each of the others. Along a line that is plain
/// linear blending between neighbours, so it serves both kinds of blend.
float influence(std::span<const AnimatorController::Motion> points, const AnimatorController::Motion& point, Vec2 at) {
    // With points at 0, 2 and 6 on a line and the blend at 3, the point at 2 gets 1 - 4/16 = 0.75,
    // the one at 6 gets 0.25, and the one at 0 falls to -0.5, which ends as 0.
    float weight = 1;
    for (const auto& other : points) {
        const Vec2 toOther = other.at - point.at;
        // The point is told from the others by address, so it must be an element of the span and
        // not a copy.
        if (&other != &point)
            weight = std::min(weight, 1 - glm::dot(at - point.at, toOther) / glm::dot(toOther, toOther));
    }
    return weight < leastWeight ? 0 : weight;
}

} // namespace

// Rounds down rather than towards zero, so a time of -0.25 gives 0.75.
float StateInfo::phase() const { return normalizedTime - std::floor(normalizedTime); }

RigidPose rootMotionOf(std::span<const ClipShare> shares) {
    RigidPose total;
    for (const ClipShare& share : shares) {
        // Blending from a default pose by the weight scales the clip's motion down to its share;
        // the parts are then added up, with rotations composed in the order of the shares.
        const RigidPose motion = mix({}, share.clip->rootMotion(share.from, share.to), share.weight);
        const RigidPose part = share.mirror ? mirrored(motion) : motion;
        total = {total.position + part.position, total.rotation * part.rotation};
    }
    return total;
}

void StateMachine::reset(const AnimatorController* controller) {
    std::vector<float> values(controller ? controller->parameters.size() : 0);
    // Names are looked up in the old controller, which must therefore still exist here. Parameters
    // that it lacks start at 0.
    for (std::size_t i = 0; controller_ && i < values.size(); ++i)
        if (const int old = controller_->findParameter(controller->parameters[i].name); old != none)
            values[i] = values_[old];
    values_ = std::move(values);
    controller_ = controller;
    playbacks_.clear();
    shares_.clear();
    if (controller) play(controller->start, 0);
}

void StateMachine::play(int state, float normalizedTime) {
    // Entering without a fade drops all other playbacks. The time is set afterwards, and free
    // clips don't follow it, as they run on the seconds since entry.
    enter(state, 0);
    playbacks_.back().time = normalizedTime;
}

void StateMachine::crossFade(int state, float seconds) {
    // Asking again for a looping state that is already the target changes nothing, while one that
    // doesn't loop starts over. Some state must be playing.
    if (state != playbacks_.back().state || !controller_->states[state].loops) enter(state, seconds);
}

void StateMachine::enter(int state, float fadeSeconds) {
    if (fadeSeconds <= 0) playbacks_.clear();
    else if (playbacks_.size() == mostPlaybacks) playbacks_.erase(playbacks_.begin());
    playbacks_.push_back({.state = state, .fade = 0, .fadeSeconds = fadeSeconds});
    // The oldest has nothing beneath it to fade from, so it counts in full; otherwise the weights
    // would add up to less than 1. This also covers a new playback that is alone.
    playbacks_.front().fade = 1;
    // Sets the length at once, so that target() reports it before the next step.
    chooseLeaves(playbacks_.back());
    ++entries_;
}

void StateMachine::advance(float seconds) {
    shares_.clear();
    if (playbacks_.empty()) return;
    const float timeBefore = playbacks_.back().time;
    float remaining = 1;
    for (auto playback = playbacks_.rbegin(); playback != playbacks_.rend(); ++playback) {
        // A playback entered without a fade already stands at 1, so this never divides by a fade
        // time of 0.
        if (playback->fade < 1) playback->fade = std::min(1.f, playback->fade + seconds / playback->fadeSeconds);
        // With fades of 0.25, 0.5 and 1 from newest to oldest, the weights are 0.25, 0.375 and
        // 0.375.
        step(*playback, seconds, remaining * playback->fade);
        remaining *= 1 - playback->fade;
        if (playback->fade >= 1) {
            // A fully faded-in playback hides everything older. base() points one past it, hence
            // the - 1, and the loop must end here because erasing invalidates its iterators.
            playbacks_.erase(playbacks_.begin(), playback.base() - 1);
            break;
        }
    }
    followTransitions(timeBefore);
}

void StateMachine::step(Playback& playback, float seconds, float weight) {
    const auto& state = controller_->states[playback.state];
    chooseLeaves(playback);
    Playback before = playback;
    playback.seconds += seconds;
    if (state.timeBy == none) {
        playback.time += seconds * (state.speedBy == none ? 1 : values_[state.speedBy]) / playback.length;
    } else {
        playback.time = values_[state.timeBy];
        // On the first step the time jumps to the parameter's value; without this the share would
        // sweep there from 0 and yield root motion for it.
        if (before.seconds == 0) before.time = playback.time;
    }
    share(before, playback, weight, shares_);
}

void StateMachine::chooseLeaves(Playback& playback) {
    const auto& state = controller_->states[playback.state];
    leaves_.clear();
    collect(state.motion, 1, state.mirrorBy != none && values_[state.mirrorBy] != 0, playback);

    float length = 0;
    float weight = 0;
    for (const Leaf& leaf : leaves_) {
        // A free clip sets the pace only when it plays alone.
        const float say = leaf.motion->free ? leaf.weight * 1e-6f : leaf.weight;
        // A weighted mean of playing times: 1 s at 0.75 and 0.6 s at 0.25 give 0.9 s. A negative
        // speed takes as long as a positive one.
        length += say * leaf.motion->clip->length / std::abs(leaf.motion->speed);
        weight += say;
    }
    playback.length = weight > 0 ? length / weight : 1;
}

void StateMachine::collect(const Motion& motion, float weight, bool mirror, Playback& playback) {
    // Mirroring twice cancels out, so a mirrored motion within a mirrored state plays plain.
    mirror = mirror != motion.mirror;
    if (motion.clip) leaves_.push_back({&motion, weight, mirror});
    if (motion.blend.empty()) return;

    Vec2 at(values_[motion.x], motion.y == none ? 0 : values_[motion.y]);
    if (motion.scaledBy != none) {
        // Keeps the last scale that wasn't 0, so the blend holds its place when the parameter
        // drops to 0.
        if (values_[motion.scaledBy] != 0) playback.heldScale = values_[motion.scaledBy];
        at.x *= playback.heldScale;
    }
    // Influences needn't add up to 1 in two dimensions, so each is divided by their total.
    float total = 0;
    for (const Motion& point : motion.blend) total += influence(motion.blend, point, at);
    for (const Motion& point : motion.blend)
        if (const float part = influence(motion.blend, point, at); part > 0)
            collect(point, weight * part / total, mirror, playback);
}

void StateMachine::share(const Playback& before, const Playback& after, float weight,
                         std::vector<ClipShare>& out) const {
    for (const Leaf& leaf : leaves_) {
        const Motion& motion = *leaf.motion;
        const auto clipTime = [&](const Playback& playback) {
            const float time =
                motion.free ? playback.seconds * std::abs(motion.speed) / motion.clip->length : playback.time;
            // A clip with negative speed runs from its end: at time 0.25 it is at 0.75, before the
            // offset is added.
            return motion.offset + (motion.speed < 0 ? 1 - time : time);
        };
        if (weight > 0)
            out.push_back({motion.clip, weight * leaf.weight, clipTime(before), clipTime(after), leaf.mirror});
    }
}

std::span<const ClipShare> StateMachine::forecast(float until) {
    Playback then = playbacks_.back();
    // The leaves may still belong to another playback, since a step ends with the oldest one it
    // reaches. Working on a copy leaves the real playback as it was.
    chooseLeaves(then);
    then.seconds += (until - then.time) * then.length;
    then.time = until;
    forecast_.clear();
    share(playbacks_.back(), then, 1, forecast_);
    return forecast_;
}

void StateMachine::followTransitions(float timeBefore) {
    const int state = playbacks_.back().state;
    // Transitions from any state come before the state's own, and at most one is taken in a step.
    for (const auto& transition : controller_->fromAnyState)
        if (take(transition, timeBefore)) return;
    for (const auto& transition : controller_->states[state].transitions)
        if (take(transition, timeBefore)) return;
}

bool StateMachine::take(const AnimatorController::Transition& transition, float timeBefore) {
    const Playback& playback = playbacks_.back();
    const bool loops = controller_->states[playback.state].loops;
    if (!transition.after.empty() && !(inTransition() && std::ranges::count(transition.after, current().index) > 0))
        return false;
    // For an exit at 0.75 in a loop, a step that began at 0.5 waits for 0.75, and one that began
    // at 1.8 waits for 2.75.
    if (transition.exitTime) {
        // A loop offers its exit once in every lap.
        const float lap = loops ? std::max(0.f, std::floor(timeBefore - *transition.exitTime) + 1) : 0;
        if (playback.time < *transition.exitTime + lap) return false;
    }
    const auto isTrigger = [&](const auto& condition) {
        return controller_->parameters[condition.parameter].kind == AnimatorController::Parameter::Kind::Trigger;
    };
    // A condition that stays true would otherwise restart its own state every frame.
    if (transition.to == playback.state && !transition.exitTime &&
        std::ranges::none_of(transition.conditions, isTrigger))
        return false;
    for (const auto& condition : transition.conditions)
        if (!condition.holds(values_[condition.parameter])) return false;
    // Triggers are used up only once every condition holds, so a refused transition leaves them
    // set for a later step.
    for (const auto& condition : transition.conditions)
        if (isTrigger(condition)) values_[condition.parameter] = 0;
    enter(transition.to, transition.duration);
    return true;
}

StateInfo StateMachine::current() const {
    // During a fade this is the playback just below the newest, even if older ones still sound
    // through.
    return inTransition() ? infoOf(playbacks_[playbacks_.size() - 2]) : target();
}

StateInfo StateMachine::target() const { return playbacks_.empty() ? StateInfo{} : infoOf(playbacks_.back()); }

StateInfo StateMachine::infoOf(const Playback& playback) const {
    return {playback.state, controller_->states[playback.state].name, playback.time, playback.length};
}

} // namespace toehold
