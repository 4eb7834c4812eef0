#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Camera;
class RigidBody;

/// A top-down controller for trying things out: the keys move the body, which faces the pointer.
class PlayerController final : public Behaviour {
public:
    float MoveSpeed = 10; ///< metres a second

    void describe(Fields& f) override { f("MoveSpeed", MoveSpeed); }

private:
    void onWake() override;
    void onFrame() override;
    void onPhysicsStep() override;

    Handle<RigidBody> _rb;
    Handle<Camera> _cam;
    Vec3 _mousePosition{0}; ///< pixels, and metres from the camera
    Vec3 _velocity{0};
};

} // namespace toehold
