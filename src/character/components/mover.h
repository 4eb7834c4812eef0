#pragma once

#include "character/components/i_capsule.h"
#include "character/components/i_mover.h"
#include "character/components/walk.h"
#include "physics/character_controller.h"
#include "scene/behaviour.h"

namespace toehold {
class Animator;
}

namespace toehold::Pellor::Components {

/// Moves a character through the `CharacterController` beside it, once a frame and with a gravity of its own.
class Mover final : public Behaviour, public IMover, public ICapsule {
public:
    float RotationSmoothTime = 0.12f;  ///< seconds to turn toward the stick
    float SpeedChangeRate = 10;        ///< per second: the speed goes this 60th of the way in a 60th of a second
    bool _useCameraOrientation = true; ///< otherwise the stick's forward is +z
    bool Grounded = true;              ///< as of the last frame
    float GroundedOffset = -0.14f;     ///< m by which the centre of the ground probe lies below the feet
    LayerMask GroundLayers;
    bool UseGravity = true;
    float Gravity = -15; ///< m/s²

    void describe(Fields& f) override;

    // IMover
    using IMover::Move;
    void Move(Vec2 moveInput, float targetSpeed, Quat cameraRotation, bool rotateCharacter) override;
    void Move(Vec3 velocity) override;
    void StopMovement() override;
    void SetVelocity(Vec3 velocity) override;
    Vec3 GetVelocity() const override { return _velocity; }
    void SetPosition(Vec3 newPosition) override { object().setPosition(newPosition); }
    void Shift(Vec3 offset) override { SetPosition(object().position() + offset); }
    float GetGravity() const override { return Gravity; }
    void EnableGravity() override { UseGravity = true; }
    void DisableGravity() override { UseGravity = false; }
    bool IsGrounded() const override { return Grounded; }
    Collider* GetGroundCollider() const override { return Grounded ? findGround() : nullptr; }
    void ApplyRootMotion(Vec3, bool) override { _useRootMotion = true; }
    void StopRootMotion() override { _useRootMotion = false; }

    // ICapsule
    void SetCapsuleSize(float newHeight, float newRadius) override;
    void ResetCapsuleSize() override { SetCapsuleSize(_initialCapsuleHeight, _initialCapsuleRadius); }
    float GetCapsuleHeight() const override { return _controller->height(); }
    float GetCapsuleRadius() const override { return _controller->radius(); }
    void EnableCollision() override { _controller->setEnabled(true); }
    void DisableCollision() override { _controller->setEnabled(false); }

private:
    void onWake() override;
    void onFrame() override;

    Collider* findGround() const;
    void slideOffSteepGround();
    void forgetWalking();
    void followRootMotion();
    void animate(std::string_view parameter, float value);

    Handle<CharacterController> _controller;
    Handle<Animator> _animator;
    float _initialCapsuleHeight = 0; ///< m
    float _initialCapsuleRadius = 0;

    Vec3 _velocity{0};
    float _animationBlend = 0; ///< m/s that the legs show
    float _targetRotation = 0; ///< degrees of yaw
    float _rotationVelocity = 0;
    float _timeoutToResetVars = 0; ///< seconds until the legs stop, if nobody walks it
    bool _useRootMotion = false;
    Walk _walk{SpeedChangeRate}; ///< stepped in the frames, toward what was asked before each began
};

} // namespace toehold::Pellor::Components
