#pragma once

#include "physics/physics.h"

namespace toehold {

/// An upright capsule that goes only where it is moved: it slides along what is in its way and walks up steps.
///
/// It gives its object a capsule collider and a kinematic body, through which the rest of the world meets it.
class CharacterController final : public Component {
public:
    float slopeLimit = 45;   ///< degrees; it can't walk up anything steeper
    float stepOffset = 0.3f; ///< m; the tallest step that it walks up
    float skinWidth = 0.02f; ///< m; the gap that it keeps, so that rounding never lets it start inside a wall

    void describe(Fields& f) override;

    float height() const { return height_; }
    float radius() const { return radius_; }
    /// Its lowest point is the object's origin.
    void resize(float height, float radius);

    /// Does nothing while it is disabled.
    void move(Vec3 motion);
    /// Whether the last move came down on something.
    bool isGrounded() const { return grounded_; }
    /// How fast the last move really took it.
    Vec3 velocity() const { return velocity_; }

private:
    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    /// Moves `feet` in a straight line, as far as there is room.
    Hit sweep(Vec3& feet, Vec3 motion) const;
    void walk(Vec3& feet, Vec3 motion) const;
    /// Returns what it came down on.
    Hit descend(Vec3& feet, float drop) const;
    bool canStandOn(const Hit& hit) const;
    bool isWalkable(Vec3 normal) const { return normal.y >= std::cos(radians(slopeLimit)); }

    float height_ = 2;     ///< m
    float radius_ = 0.28f; ///< m
    Handle<CapsuleCollider> capsule_;
    Filter obstacles_;
    bool grounded_ = false;
    Vec3 velocity_{0};
};

} // namespace toehold
