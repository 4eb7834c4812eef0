#pragma once

#include "character/abilities/body_ability.h"
#include "character/ik/ik_scheduler.h"
#include "character/puzzle/i_draggable.h"

namespace toehold::Pellor::Abilities {

/// Takes hold of a block's handle at one press of interact, moves the block with the stick, and lets go at the next.
class PushAbility final : public BodyAbility {
public:
    float speed = 2;                      ///< m/s
    float positionSmoothnessTime = 0.12f; ///< seconds to glide onto the handle; also the share turned in 1/60 s
    std::string pushAnimationBlendState = "Push Blend";
    std::string horizontalFloatParam = "Horizontal";
    std::string verticalFloatParam = "Vertical";

    void describe(Fields& f) override;
    bool ReadyToRun() override;
    void UpdateAbility() override;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void OnStartAbility() override;
    void OnStopAbility() override;
    void OnCutShort(AbstractAbility&) override { OnStopAbility(); }

    bool IsDraggable();
    void HandleIK();
    void UpdateTransform();
    void Push();
    /// Where the handle wants the character, at the character's own height.
    Vec3 StandingPlace() const;
    float GlideTimeLeft() const; ///< seconds until the glide onto the handle is close enough to end

    Handle<IK::IKScheduler> _ikScheduler;
    Handle<IDraggable> _draggable;
    std::vector<Handle<Collider>> _triggeredObjs; ///< the zones that it touches now
    bool _isMatchingTarget = false;               ///< still gliding onto the handle
    float _step = 0;                              ///< m/s of that glide
    Vec3 _lastPosition{0};
};

} // namespace toehold::Pellor::Abilities
