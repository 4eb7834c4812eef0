/*
 * Collects the bodies and colliders on the animator's bones at waking and holds them inert, until
 * activation switches the animator off and gives them to the physics.
 */
#include "character/components/ragdoll.h"

#include "animation/animator.h"
#include "physics/rigid_body.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(Ragdoll);

void Ragdoll::onWake() {
    _animator = get<Animator>();
    // Without an animator both lists stay empty, and activation does nothing.
    if (!_animator) return;
    // Bones numbered after `LeftHand` are left as they are.
    for (int id = 0; id <= int(HumanBone::LeftHand); ++id) {
        const Object* bone = _animator->bone(HumanBone(id));
        if (!bone) continue;
        if (const auto body = bone->get<RigidBody>()) _ragdollRigidbodies.emplace_back(body)->setKinematic(true);
        if (const auto collider = bone->get<Collider>()) _ragdollColliders.emplace_back(collider)->setEnabled(false);
    }
}

void Ragdoll::ActivateRagdoll() {
    if (!_animator) return;
    _animator->setEnabled(false);
    for (const Handle<RigidBody>& body : _ragdollRigidbodies) {
        body->setKinematic(false);
        body->useGravity = true;
    }
    for (const Handle<Collider>& collider : _ragdollColliders) collider->setEnabled(true);
}

} // namespace toehold::Pellor::Components
