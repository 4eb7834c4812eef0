#pragma once

#include "physics/rigid_body.h"
#include "scene/behaviour.h"

namespace toehold::Pellor::Puzzle {

/// A block that stands still until someone drags it by one of its `GrabTrigger`s.
class DraggableObject : public Behaviour {
public:
    /// Over the ground only: its fall is its own.
    virtual bool Move(Vec3 velocity);
    /// It stops where it stands. One let go in the air comes down first, and stops where it lands.
    virtual void DisablePhysics();
    void EnablePhysics();

private:
    void onPhysicsStep() override;
    bool standsOnSomething() const;

    bool landing_ = false;
    float lastHeight_ = 0; ///< m, as of the last physics step
};

} // namespace toehold::Pellor::Puzzle
