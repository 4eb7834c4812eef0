#pragma once

#include "animation/animator.h"
#include "scene/behaviour.h"

namespace toehold::Pellor::IK {

/// A place in the world for a hand or a foot.
struct IKPass {
    Vec3 position{0};
    Quat rotation = noRotation;
    IkGoal ikGoal = IkGoal::LeftFoot;
    float positionWeight = 0; ///< share of `weight`
    float rotationWeight = 0; ///< share of `weight`

    float weight = 0;
    float targetWeight = 0;
    float _vel = 0;

    /// Takes another's place and shares, and goes on fading as it was.
    void CopyParameters(const IKPass& instanceToCopy);
    void UpdateWeight(float smoothTime) { weight = smoothDamp(weight, targetWeight, _vel, smoothTime, deltaTime()); }
};

/// Fades the abilities' IK goals in and out, and hands them to the animator beside it.
class IKScheduler final : public Behaviour {
public:
    bool _applyIK = true; ///< while false the goals still fade, but have no effect

    void describe(Fields& f) override { f("IKSmoothTime", IKSmoothTime)("_applyIK", _applyIK); }

    /// Sets or moves a goal.
    void ApplyIK(const IKPass& ikPass);
    void StopIK(IkGoal goal);

private:
    void onWake() override;
    void onFrame() override;
    void sendGoals();

    float IKSmoothTime = 0.12f; ///< seconds
    Handle<Animator> _animator;
    std::vector<IKPass> _ikPassList; ///< at most one for each goal
};

} // namespace toehold::Pellor::IK
