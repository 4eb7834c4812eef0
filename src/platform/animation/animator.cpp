/*
 * Runs a state machine over a controller's clips and turns the result into a skeleton pose, root
 * motion and events. `advance` is the path through it: the machine moves on, the rig is sampled,
 * the root motion is steered towards a match target, events go out, the object moves, inverse
 * kinematics bends the limbs, and the pose is written to the scene objects. The system calls it
 * for each running animator in the animation phase. A new controller or avatar binds the rig again
 * and drops a match in progress.
 */
#include "animation/animator.h"

#include "core/log.h"
#include "scene/roster.h"

#include <cmath>

namespace toehold {
namespace {

constexpr int none = AnimatorController::none;
constexpr float settlingTime = 0.04f; // seconds; the time constant

/// In the order of IkGoal.
constexpr std::array goalBones{HumanBone::LeftFoot, HumanBone::RightFoot, HumanBone::LeftHand, HumanBone::RightHand};

bool isHand(HumanBone bone) { return bone == HumanBone::LeftHand || bone == HumanBone::RightHand; }

class AnimationSystem final : public System {
public:
    void run(Phase phase) override {
        if (phase != Phase::Animation) return;
        // A copy, because a clip's event may switch animators on or off.
        animators_ = Roster<Animator>::all();
        // An animator that an earlier one's event has just switched off is still in the copy, so
        // each is asked again before its turn.
        for (Animator* animator : animators_)
            if (animator->isRunning()) world().guard(*animator, [&] { animator->advance(deltaTime()); });
    }

private:
    std::vector<Animator*> animators_;
};

} // namespace

TOEHOLD_COMPONENT(Animator);

void Animator::describe(Fields& f) {
    f("controller", controller_)("avatar", avatar_)("speed", speed)("applyRootMotion", applyRootMotion);
    // Other components may ask for states before this one has woken.
    machine_.reset(controller_.get());
}

void Animator::onWake() { bindRig(); }

void Animator::onEnable() {
    world().system<AnimationSystem>();
    Roster<Animator>::join(this);
}

void Animator::onDisable() { Roster<Animator>::leave(this); }

void Animator::setController(Asset<AnimatorController> controller) {
    // The pointer is taken before the move in the next line, after which `controller` may no
    // longer hold the asset.
    machine_.reset(controller.get());
    controller_ = std::move(controller);
    bindRig();
}

void Animator::setAvatar(Asset<Skeleton> avatar) {
    avatar_ = std::move(avatar);
    bindRig();
}

void Animator::rebind() { setController(controller_); }

void Animator::bindRig() {
    match_.reset();
    rig_.bind(object(), controller_.get(), avatar_.get());
    // Advancing by no time gives the machine's shares without moving it on, so the rig has a pose
    // before the first frame.
    machine_.advance(0);
    rig_.sample(machine_.shares(), rig_.pose());
}

void Animator::advance(float seconds) {
    // Read before the machine moves on, because steerToMatch needs both ends of this step.
    const float timeBefore = targetState().normalizedTime;
    machine_.advance(seconds * speed);
    rig_.sample(machine_.shares(), rig_.pose());
    const RigidPose motion = rootMotionOf(machine_.shares());
    // The position is scaled and turned into world space, so a step of 0.1 at a scale of 2 covers
    // 0.2. The rotation stays relative to the object and is therefore multiplied on the right
    // wherever it is applied.
    delta_ = {object().rotation() * (object().transform().scale * motion.position), motion.rotation};
    steerToMatch(timeBefore);

    sendEvents();
    // Only the move depends on the flag; delta_ is worked out and steered either way.
    if (applyRootMotion) moveByRootMotion();
    rootMotionReady();
    // Goals last for one frame and have to be set again before solveIk. They are in world space,
    // so they are solved after the object has moved.
    goals_ = {};
    ikPass();
    solveIk();
    rig_.moveObjects(object());
}

void Animator::sendEvents() {
    // Gathered first, because a receiver may change the controller.
    std::vector<std::pair<std::string, AnimationEvent>> passed;
    for (const ClipShare& share : machine_.shares())
        for (const Clip::Event& event : share.clip->events)
            if (share.clip->passes(event, share.from, share.to)) passed.push_back({event.name, {share.weight}});
    // The names are copies, since the clips they came from may go with the old controller.
    for (const auto& [name, event] : passed) object().send(name, event);
}

void Animator::setFloat(std::string_view name, float value) {
    if (const int index = controller_ ? controller_->findParameter(name) : none; index != none)
        machine_.parameters()[index] = value;
}

// Closes a share of the gap that doesn't depend on the frame rate: with a dampTime of 0.1, one
// step of 0.1 seconds closes 63% of it, and so do two steps of 0.05. A dampTime of 0 sets the
// value at once.
void Animator::setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    setFloat(name, dampTime > 0 ? blend(getFloat(name), value, 1 - std::exp(-deltaTime / dampTime)) : value);
}

float Animator::getFloat(std::string_view name) const {
    if (const int index = controller_ ? controller_->findParameter(name) : none; index != none)
        return machine_.parameters()[index];
    // A name that is no parameter is read from the clips' curves, weighted by share: a curve at 1
    // in a clip with a weight of 0.25 gives 0.25 if no other clip has it. A mirrored clip is read
    // from the curve of the opposite side.
    float value = 0;
    for (const ClipShare& share : machine_.shares())
        for (const Clip::Curve& curve : share.clip->curves)
            if (share.mirror ? curve.name == oppositeName(name) : curve.name == name)
                value += share.weight * share.clip->sample(curve, share.to);
    return value;
}

bool Animator::hasState(std::string_view name) const { return controller_ && controller_->findState(name) != none; }

int Animator::stateIndex(std::string_view name) const {
    const int index = controller_ ? controller_->findState(name) : none;
    if (index == none) log::warn("The animator of {} has no state \"{}\"", object().path(), name);
    return index;
}

void Animator::play(std::string_view state, float normalizedTime) {
    if (const int index = stateIndex(state); index != none) machine_.play(index, normalizedTime);
}

void Animator::crossFade(std::string_view state, float seconds) {
    const int index = stateIndex(state);
    if (index == none) return;
    machine_.crossFade(index, seconds);
    crossFaded(state, seconds);
}

void Animator::moveByRootMotion() {
    if (delta_.position == Vec3(0) && delta_.rotation == noRotation) return;
    // Normalizing keeps rounding errors from building up over many small turns.
    object().setPose(object().position() + delta_.position, glm::normalize(object().rotation() * delta_.rotation));
}

void Animator::matchTarget(const TargetMatch& request) {
    if (!controller_) return;
    // The entry count ties the match to the present state; once it changes, the match no longer
    // steers.
    Match match{.request = request, .entry = machine_.entries()};
    const StateInfo state = targetState();
    // Request times are within one lap, while a looping state's time keeps growing. At 2.3, a
    // window from 0.4 to 0.6 becomes 2.4 to 2.6.
    const float lap = controller_->states[state.index].loops ? std::floor(state.normalizedTime) : 0;
    match.request.startTime += lap;
    match.request.endTime += lap;
    // A window that is already over is ignored, and an earlier match stays as it was.
    if (state.normalizedTime >= match.request.endTime) return;

    if (request.part != BodyPart::Root) {
        // Relies on the limbs following Root in the order of goalBones.
        const HumanBone part = goalBones[static_cast<std::size_t>(request.part) - 1];
        const int index = rig_.indexOf(part);
        Pose atEnd;
        // Sampled into a pose of its own, so the one being shown isn't disturbed.
        rig_.sample(machine_.forecast(match.request.endTime), atEnd);
        // A foot is matched at a point below its bone, by the bone's height in the skeleton; a
        // hand is matched at the bone itself.
        const float toSole = isHand(part) || index == Skeleton::none ? 0 : rig_.skeleton().bones[index].position.y;
        match.partAtEnd = placementOf(rig_.skeleton(), atEnd, index) * (axis::down * toSole);
    }
    match_ = match;
}

// Turns false at the end of the window, although steerToMatch goes on easing for a short time
// after it.
bool Animator::isMatchingTarget() const {
    return match_ && match_->entry == machine_.entries() && targetState().normalizedTime < match_->request.endTime;
}

void Animator::steerToMatch(float timeBefore) {
    if (!match_ || match_->entry != machine_.entries()) return;
    const TargetMatch request = match_->request;
    const StateInfo state = targetState();
    const float time = state.normalizedTime;

    // Each frame closes its part of the error that is left, whatever became of the earlier frames' motion. A rigid body
    // follows a step late and at its own rate, so what it still misses at the end is eased away just after.
    const auto closed = [&](float at) { return glm::smoothstep(request.startTime, request.endTime, at); };
    // The share of the remaining error to close in this step. For a window from 0.4 to 0.6, a step
    // from 0.5 to 0.55 takes the curve from 0.5 to 0.84, which is 69% of what was left. The step
    // that crosses the end closes all of it, and later ones ease: 0.02 seconds closes 39%. Before
    // the window it is 0.
    const float part = timeBefore >= request.endTime ? 1 - std::exp((timeBefore - time) * state.length / settlingTime)
                       : time >= request.endTime     ? 1
                                                     : fractionBetween(closed(timeBefore), 1, closed(time));
    // The root motion still to come is counted in, so only what the clip won't cover by itself is
    // corrected.
    const RigidPose ahead = rootMotionOf(machine_.forecast(request.endTime));
    // Where the object will stand after this step's motion, which hasn't been applied yet.
    const Transform now{object().position() + delta_.position, object().rotation() * delta_.rotation,
                        object().transform().scale};

    // Solved so that now.rotation * turn * ahead.rotation equals the requested rotation.
    const Quat turn = glm::conjugate(now.rotation) * request.rotation * glm::conjugate(ahead.rotation);
    delta_.rotation *= blend(noRotation, turn, part * request.rotationWeight);
    delta_.position += (request.position - now.apply(ahead * match_->partAtEnd)) * request.positionWeight * part;
    // That is 0.16 seconds past the end, when easing has left about 2% of an error.
    if ((time - request.endTime) * state.length > 4 * settlingTime) match_.reset();
}

Vec3 Animator::ikPosition(IkGoal goal) const {
    const auto index = static_cast<std::size_t>(goal);
    // Without a goal set in this frame, this is the bone's place in the current pose, in world
    // space.
    return goals_[index].position.value_or(bonePosition(goalBones[index]));
}

void Animator::setIkPosition(IkGoal goal, const Vec3& position, float weight) {
    Goal& entry = goals_[static_cast<std::size_t>(goal)];
    entry.position = position;
    entry.positionWeight = weight;
}

void Animator::setIkRotation(IkGoal goal, const Quat& rotation, float weight) {
    Goal& entry = goals_[static_cast<std::size_t>(goal)];
    entry.rotation = rotation;
    entry.rotationWeight = weight;
}

void Animator::solveIk() {
    for (std::size_t i = 0; i < goals_.size(); ++i) {
        const Goal& goal = goals_[i];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        const HumanBone end = goalBones[i];
        const int index = rig_.indexOf(end);
        if (index == Skeleton::none) continue;
        // Read before `reach` bends the limb, so that with a rotation weight of 0 `orient` gives
        // the end bone its animated rotation back.
        const RigidPose animated = rig_.placement(end);
        // A weight above 0 means that setIkPosition has run, so the position is there to be read.
        if (goal.positionWeight > 0)
            reach(rig_.skeleton(), rig_.pose(), index,
                  blend(animated.position, object().transform().unapply(*goal.position), goal.positionWeight),
                  isHand(end) ? axis::back : axis::forward);
        const Quat level = isHand(end) ? levelHand(end == HumanBone::LeftHand) : noRotation;
        orient(
            rig_.skeleton(), rig_.pose(), index,
            blend(animated.rotation, glm::conjugate(object().rotation()) * goal.rotation * level, goal.rotationWeight));
    }
}

Object* Animator::bone(HumanBone bone) const { return object().find(nameOf(bone)); }

Vec3 Animator::bonePosition(HumanBone bone) const { return object().transform().apply(rig_.placement(bone).position); }

void Animator::skin(const Skeleton& skeleton, std::vector<Mat4>& matrices) const {
    // While disabled, the rig's own pose isn't kept up to date by the system, so the pose is taken
    // from the scene objects, which other code may have moved.
    if (enabled()) rig_.skin(rig_.pose(), skeleton, matrices);
    else rig_.skin(rig_.poseOfObjects(object()), skeleton, matrices);
}

} // namespace toehold
