#pragma once

#include "scene/behaviour.h"

namespace toehold::Pellor::Components {

/// Leaves its parent and then keeps its place beside it, so that the character's turning doesn't swing the camera.
class CameraTargetFollow final : public Behaviour {
public:
    enum class UpdateMode { PhysicsStep, LateFrame };

    UpdateMode updateMode = UpdateMode::LateFrame;

    void describe(Fields& f) override { f("updateMode", updateMode); }

    /// From now on it glides after its target, and outlives it.
    void SetupSpetatorMode();
    void ChangeTarget(Object* target) { _follow = target; }

private:
    static constexpr float smoothness = 5; ///< per second, while spectating: this 60th of the way in a 60th of a second

    void onWake() override;
    void onPhysicsStep() override { follow(UpdateMode::PhysicsStep); }
    void onLateFrame() override { follow(UpdateMode::LateFrame); }
    void follow(UpdateMode step);

    Handle<Object> _follow;
    Vec3 _offset{0}; ///< in the world
    bool SpetatorMode = false;
};

constexpr auto enumNames(CameraTargetFollow::UpdateMode) { return std::array{"PhysicsStep", "LateFrame"}; }

} // namespace toehold::Pellor::Components
