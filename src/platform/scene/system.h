#pragma once

#include "core/handle.h"

namespace toehold {

/// The moments of a frame at which systems run, in order. The behaviours' steps and the routines lie between them.
enum class Phase {
    Input,     ///< this frame's input becomes readable
    Receive,   ///< the network's news arrive
    Interface, ///< widgets react to the input
    // Then zero or more physics steps:
    BeforePhysicsStep, ///< bodies return from their drawn poses to their simulated ones
    // onPhysicsStep
    BeforeSimulation, ///< tweens and carriers that keep step with the physics
    Simulation,       ///< bodies move, triggers are reported
    // Then once more for each frame:
    Interpolation, ///< bodies get their drawn poses
    // onFrame, routines
    Tweens,
    BeforeAnimation, ///< bodies catch up with what the frame has moved
    Animation,
    // onLateFrame
    Cameras,
    // destruction, scene changes
    Presentation, ///< layout, particles and sound catch up with the scene
    EndOfFrame,   ///< the frame's writes and messages go out
};

/// A service of the world, made the first time that `World::system` is asked for it. It outlives every object.
class System : public Tracked {
public:
    /// Called for every phase; a system picks out its own.
    virtual void run(Phase) {}
};

} // namespace toehold
