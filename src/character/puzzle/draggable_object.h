#pragma once

#include "physics/rigid_body.h"

namespace toehold::Pellor::Puzzle {

/// A block that stands still until someone drags it by one of its `GrabTrigger`s.
class DraggableObject : public Component {
public:
    /// Over the ground only: its fall is its own.
    virtual bool Move(Vec3 velocity);
    virtual void DisablePhysics() { get<RigidBody>()->setKinematic(true); }
    void EnablePhysics();
};

} // namespace toehold::Pellor::Puzzle
