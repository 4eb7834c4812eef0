#pragma once

#include "physics/collider.h"
#include "physics/footing.h"
#include "scene/clock.h"

namespace toehold {

/// Lets the physics move an object, with the colliders on and beneath it.
///
/// The simulation runs up to one step ahead of the frame. During the steps the object has its simulated pose, and for
/// the rest of the frame one interpolated between the last two, so whatever reads it sees smooth motion. Setting the
/// object's position moves both. A kinematic body is moved by its owner instead; it sets off triggers, and is
/// interpolated likewise when it is moved in the physics step.
class RigidBody final : public Component {
public:
    float mass = 1;            ///< kg
    float drag = 0;            ///< 1/s
    float angularDrag = 0.05f; ///< 1/s
    bool useGravity = true;
    bool freezeRotation = false; ///< contacts never turn it
    /// Makes an upright capsule keep its footing: it follows slopes and stairs, and stands still on them.
    std::optional<Footing> footing;

    Vec3 velocity{0};        ///< m/s
    Vec3 angularVelocity{0}; ///< radians a second

    void describe(Fields& f) override;

    bool isKinematic() const { return kinematic_; }
    /// A body that becomes kinematic stops.
    void setKinematic(bool kinematic);

    /// kg·m/s, at once.
    void addImpulse(Vec3 impulse);
    /// Newtons, throughout the next step.
    void addForce(Vec3 force);

    /// What it stood on after the last step. It rides along when that moves.
    Handle<Collider> ground() const { return ground_; }
    /// Whether it began the last step on its feet. Only a body with a `footing` does.
    bool isStanding() const { return standing_; }

    /// Its running colliders, as of the last step.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    /// The first of them that is no trigger, which gives the body its layer and its friction.
    Collider* mainCollider() const;
    /// How far it moved in the last step.
    Vec3 stepMotion() const { return stepMotion_.position; }
    /// Moves it however far, as a correction of its own motion rather than a jump to a new place: the simulated pose
    /// moves with the one shown between the steps, as after a short move. A far position set outright becomes the
    /// simulated pose instead.
    void shift(Vec3 offset) { moveBy(offset); }

private:
    friend class Physics;
    friend class Solver;

    void onEnable() override;
    void onDisable() override;
    void onMoved() override;

    bool walks() const { return footing && useGravity && !kinematic_ && mainCollider(); }

    void takeSimulatedPose();
    void takeInterpolatedPose();
    void beginStep();
    void endStep();
    void stopShortOfObstacles(const Capsule& form, const Filter& obstacles);
    void markGround();
    void followGround();
    void moveBy(Vec3 offset, Quat turn = noRotation);
    void moveAlone(Vec3 offset, Quat turn);

    bool kinematic_ = false;
    std::vector<Collider*> colliders_;

    Vec3 lastPosition_{0}; ///< tells a teleport from a nudge
    bool moving_ = false;  ///< the physics itself is moving the object
    Transform stepStart_;  ///< the simulated pose before this step
    Transform stepMotion_; ///< the last step's offset and turn
    Transform lag_;        ///< from the simulated pose to the interpolated one

    bool standing_ = false;
    Handle<Collider> ground_;
    Transform groundPose_; ///< when the body last caught up with it, in the space of the body's parent
    Handle<Object> groundSpace_;
};

} // namespace toehold
