#pragma once

#include "core/log.h"
#include "scene/component.h"
#include "scene/routine.h"
#include "scene/world.h"

namespace toehold {

class Collider;

/// A component with rules: the frame loop calls it while it is running, in the order in which behaviours woke.
class Behaviour : public Component {
public:
    // The physics calls these after a step, on the objects of both colliders.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}

    /// Runs a routine at once, up to its first wait. It goes on, enabled or not, until it ends or this component does.
    RoutineHandle run(Routine routine) { return world().routines().run(*this, std::move(routine)); }

    /// Calls a function or a method of this component after so many seconds of game time.
    RoutineHandle after(float seconds, std::function<void()> call) {
        return world().routines().after(*this, seconds, std::move(call));
    }
    template <class Self> RoutineHandle after(float seconds, void (Self::*method)()) {
        return after(seconds, [this, method] { (static_cast<Self*>(this)->*method)(); });
    }

    /// Ends all its routines and delayed calls.
    void stopRoutines() { world().routines().stopAll(*this); }

protected:
    /// Once, before its first step, when everything that was loaded with it has woken.
    virtual void onStart() {}
    /// 50 times a second of game time, before the bodies move.
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    /// After the animation, before the cameras.
    virtual void onLateFrame() {}

private:
    friend class World;

    void enlist() final { world().enlist(*this); }

    bool started_ = false;
};

} // namespace toehold
