#pragma once

#include "scene/component.h"

namespace toehold {
class Animator;
class Collider;
class RigidBody;
} // namespace toehold

namespace toehold::Pellor::Components {

/// Holds the bodies on a character's bones still, until they take over from the animator.
class Ragdoll final : public Component {
public:
    void listen(Messages& m) override { m.on("ActivateRagdoll", this, &Ragdoll::ActivateRagdoll); }

    void ActivateRagdoll();

private:
    void onWake() override;

    Handle<Animator> _animator;
    std::vector<Handle<RigidBody>> _ragdollRigidbodies;
    std::vector<Handle<Collider>> _ragdollColliders;
};

} // namespace toehold::Pellor::Components
