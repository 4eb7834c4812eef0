#pragma once

#include "character/components/i_capsule.h"
#include "character/components/i_mover.h"
#include "character/components/walk.h"
#include "scene/behaviour.h"

namespace toehold {
class Animator;
class CapsuleCollider;
class RigidBody;
} // namespace toehold

namespace toehold::Pellor::Components {

/// Moves a character through the rigid body and the capsule collider beside it.
class RigidbodyMover final : public Behaviour, public IMover, public ICapsule {
public:
    float RotationSmoothTime = 0.12f;    ///< seconds to turn toward the stick
    float SpeedChangeRate = 10;          ///< per second: the speed goes this 60th of the way in a 60th of a second
    bool Grounded = true;                ///< as of the last physics step
    float GroundedCheckDistance = 0.14f; ///< m below the feet
    LayerMask GroundLayers;
    float Gravity = -15; ///< m/s²; it becomes the gravity of the whole scene

    void describe(Fields& f) override;

    using IMover::Move;
    void Move(Vec2 moveInput, float targetSpeed, Quat cameraRotation, bool rotateCharacter) override;
    void Move(Vec3 velocity) override;
    void StopMovement() override;
    void SetVelocity(Vec3 velocity) override;
    void HandOver() override;
    Vec3 GetVelocity() const override;
    void SetPosition(Vec3 newPosition) override;
    void Shift(Vec3 offset) override;
    float GetGravity() const override { return Gravity; }
    void EnableGravity() override;
    void DisableGravity() override;
    bool IsGrounded() const override { return Grounded; }
    Collider* GetGroundCollider() const override;
    void ApplyRootMotion(Vec3 multiplier, bool applyRotation) override;
    void StopRootMotion() override { _useRootMotion = _useRotationRootMotion = false; }

    void SetCapsuleSize(float newHeight, float newRadius) override;
    void ResetCapsuleSize() override { SetCapsuleSize(_initialCapsuleHeight, _initialCapsuleRadius); }
    float GetCapsuleHeight() const override;
    float GetCapsuleRadius() const override;
    void EnableCollision() override;
    void DisableCollision() override;

private:
    static constexpr float GroundedRadius = 0.19f; ///< m

    void onWake() override;
    void onPhysicsStep() override;
    void takeOver(const Walk::Handover& handover);
    void followRootMotion();
    void showSpeed(float speed, float motionSpeed);
    /// Sets the whole velocity. A level one also becomes the way that a walk slows along, with the stick at rest.
    void aim(Vec3 velocity);

    Handle<Animator> _animator;
    Handle<RigidBody> _rigidbody;
    Handle<CapsuleCollider> _capsule;
    float _initialCapsuleHeight = 2;
    float _initialCapsuleRadius = 0.28f;

    Walk _walk{SpeedChangeRate}; ///< stepped in the physics steps
    float _animationBlend = 0;   ///< the speed that the legs show
    float _targetRotation = 0;   ///< degrees of yaw
    float _rotationVelocity = 0;
    bool _useRootMotion = false;
    bool _useRotationRootMotion = false;
};

} // namespace toehold::Pellor::Components
