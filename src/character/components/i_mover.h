#pragma once

#include "core/math.h"

namespace toehold {
class Collider;
}

namespace toehold::Pellor::Components {

/// How the abilities move a character. Vectors are in the world, and speeds in metres a second.
class IMover {
public:
    virtual ~IMover() = default;

    /// Eases toward a speed in the direction of the stick (x right, y forward), as the main camera sees it.
    void Move(Vec2 moveInput, float targetSpeed, bool rotateCharacter);
    virtual void Move(Vec2 moveInput, float targetSpeed, Quat cameraRotation, bool rotateCharacter) = 0;
    /// While gravity is on, the character keeps its own vertical speed.
    virtual void Move(Vec3 velocity) = 0;
    virtual void StopMovement() = 0;

    /// Ends any walk under way, as anything that sets the velocity must.
    virtual void SetVelocity(Vec3 velocity) = 0;
    /// The move that set the velocity ends here, and the body flies on freely. A walk that the next frame asks for
    /// takes it over from this moment of the physics, however many steps it has flown on by then. A mover that walks in
    /// the frames rather than in the physics steps has no such moment.
    virtual void HandOver() {}
    virtual Vec3 GetVelocity() const = 0;
    virtual void SetPosition(Vec3 newPosition) = 0;
    /// Takes back or adds to the character's own motion, however far.
    virtual void Shift(Vec3 offset) = 0;

    /// Negative, in metres a second squared.
    virtual float GetGravity() const = 0;
    virtual void EnableGravity() = 0;
    virtual void DisableGravity() = 0;

    virtual bool IsGrounded() const = 0;
    virtual Collider* GetGroundCollider() const = 0;

    /// Lets the animation carry the character. With `applyRotation`, walking no longer turns it.
    virtual void ApplyRootMotion(Vec3 multiplier, bool applyRotation) = 0;
    virtual void StopRootMotion() = 0;

    Quat GetRotationFromDirection(Vec3 direction) const { return fromYaw(yawOf(direction)); }
    /// The stick as a direction in the world. It is shorter the more steeply the camera looks down.
    Vec3 GetRelativeInput(Vec2 input) const;
};

/// The main camera's rotation, which the stick is relative to. Where there is no camera, it looks along +z.
Quat viewRotation();

/// The yaw in degrees that the stick asks for, under a camera with that rotation.
inline float headingOf(Vec2 stick, Quat view) { return yawOf(Vec3(stick.x, 0, stick.y)) + yawOf(view); }

} // namespace toehold::Pellor::Components
