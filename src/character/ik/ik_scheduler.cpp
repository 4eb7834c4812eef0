/*
 * Keeps a list of fading goals, one for each `IkGoal` in use. Abilities set or release a goal,
 * each frame moves its weight towards its target, and the animator's `ikPass` signal has the
 * results sent to the animator.
 */
#include "character/ik/ik_scheduler.h"

namespace toehold::Pellor::IK {

TOEHOLD_COMPONENT(IKScheduler);

void IKPass::CopyParameters(const IKPass& instanceToCopy) {
    position = instanceToCopy.position;
    rotation = instanceToCopy.rotation;
    positionWeight = instanceToCopy.positionWeight;
    rotationWeight = instanceToCopy.rotationWeight;
}

void IKScheduler::onWake() {
    _animator = get<Animator>();
    _animator->ikPass.subscribe(this, &IKScheduler::sendGoals);
}

void IKScheduler::ApplyIK(const IKPass& ikPass) {
    auto pass = std::ranges::find(_ikPassList, ikPass.ikGoal, &IKPass::ikGoal);
    // A new goal starts at weight 0 and so fades in; a known one keeps its weight and moves
    // without a jump.
    if (pass == _ikPassList.end()) pass = _ikPassList.insert(pass, {.ikGoal = ikPass.ikGoal});
    pass->CopyParameters(ikPass);
    pass->targetWeight = 1;
}

void IKScheduler::StopIK(IkGoal goal) {
    const auto pass = std::ranges::find(_ikPassList, goal, &IKPass::ikGoal);
    // The entry stays in the list, so the goal fades out at its last place.
    if (pass != _ikPassList.end()) pass->targetWeight = 0;
}

void IKScheduler::onFrame() {
    for (IKPass& pass : _ikPassList) pass.UpdateWeight(IKSmoothTime);
}

void IKScheduler::sendGoals() {
    constexpr float leastWeight = 0.1f;
    for (const IKPass& pass : _ikPassList) {
        // The threshold applies before the shares: weight 0.5 with a position share of 0.8 sends
        // 0.4, but weight 0.09 sends nothing.
        if (!_applyIK || pass.weight < leastWeight) continue;
        _animator->setIkPosition(pass.ikGoal, pass.position, pass.weight * pass.positionWeight);
        _animator->setIkRotation(pass.ikGoal, pass.rotation, pass.weight * pass.rotationWeight);
    }
}

} // namespace toehold::Pellor::IK
