#pragma once

#include <cstdint>
#include <optional>

#include "character/components/i_capsule.h"
#include "character/components/i_mover.h"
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
    /// What a walking call asked of the speed.
    struct Stride {
        float target = 0; ///< m/s
        float inputMagnitude = 0;
        std::uint64_t frame = 0; ///< when it was asked
        Vec3 velocity{0};        ///< level, as it was left then
        bool stepped = false;    ///< a physics step has followed it
        float early = 0;         ///< seconds before the next physics step at which it began
    };
    /// Where a move that ended left the body to fly on.
    struct Handover {
        float time = 0;          ///< of the physics
        std::uint64_t frame = 0; ///< in which it ended
        Vec3 velocity{0};
    };
    /// Where easing the speed for a while leaves it.
    struct Stretch {
        float speed = 0;  ///< m/s, at its end
        float ground = 0; ///< m covered
    };

    float speedChangeRate() const; ///< 1/s, of the smoothing
    Stretch ease(float speed, const Stride& stride, float seconds) const;
    void easeSpeed(Stride& stride);
    void takeOver(const Handover& handover);
    void followRootMotion();
    void showSpeed(float speed, float motionSpeed);

    Handle<Animator> _animator;
    Handle<RigidBody> _rigidbody;
    Handle<CapsuleCollider> _capsule;
    float _initialCapsuleHeight = 2;
    float _initialCapsuleRadius = 0.28f;

    float _speed = 0;          ///< m/s, of the curve, as of the last physics step
    float _animationBlend = 0; ///< the speed that the legs show
    float _targetRotation = 0; ///< degrees of yaw
    float _rotationVelocity = 0;
    bool _useRootMotion = false;
    bool _useRotationRootMotion = false;
    std::optional<Stride> _stride;     ///< none once anything else has set the velocity
    std::optional<Stride> _earlier;    ///< the one that the last physics step followed
    std::optional<Handover> _handover; ///< none once anything else has set the velocity
    float _stepStart = 0;              ///< m/s, of the curve, as the last physics step began
    float _pace = 0;                   ///< m/s, the level speed that the last physics step was given
};

} // namespace toehold::Pellor::Components
