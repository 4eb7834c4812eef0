#pragma once

namespace toehold::Pellor::Components {

/// The character's collision capsule, which stands on its origin. Sizes are in metres.
class ICapsule {
public:
    virtual ~ICapsule() = default;

    /// The radius is held to half the height.
    virtual void SetCapsuleSize(float newHeight, float newRadius) = 0;
    virtual void ResetCapsuleSize() = 0;
    virtual float GetCapsuleHeight() const = 0;
    virtual float GetCapsuleRadius() const = 0;
    virtual void EnableCollision() = 0;
    virtual void DisableCollision() = 0;
};

} // namespace toehold::Pellor::Components
