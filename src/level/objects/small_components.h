#pragma once

#include "scene/behaviour.h"

namespace toehold {

class RigidBody;

/// Turns a canvas in the world so that its forward axis points at the main camera.
class CanvasCamHandler final : public Behaviour {
    void onStart() override;
    void onFrame() override;

    Handle<Object> cam;
};

/// Shows an object only while the body on or above this one is all but still.
class DisableWhenMove final : public Behaviour {
public:
    Handle<Object> disableobj;

    void describe(Fields& f) override { f.required("disableobj", disableobj); }

private:
    void onStart() override;
    void onFrame() override;

    Handle<RigidBody> rb;
};

/// Hides its object when the scene starts.
class disableOnStart final : public Behaviour {
    void onStart() override { object().setActive(false); }
};

/// Forces a time scale on the game in every frame, whatever else sets one.
class SlowMotionController final : public Behaviour {
public:
    float timescale = 1;
    float fixedscale = 0.02f; ///< seconds of a physics step

    void describe(Fields& f) override;

private:
    void onFrame() override;
};

/// Holds the body on its object still, and lets go of it after a random wait.
class TestRandomRbActivate final : public Behaviour {
public:
    float intime = 0.2f;  ///< seconds, at least
    float outtime = 1.2f; ///< seconds, at most

    void describe(Fields& f) override { f("intime", intime)("outtime", outtime); }

    void enableRb();

private:
    void onStart() override;

    Handle<RigidBody> rb;
};

} // namespace toehold
