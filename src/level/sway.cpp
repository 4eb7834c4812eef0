#include "scene/behaviour.h"

namespace toehold {

/// Swings its object to and fro about the pose that it starts in. Beside a kinematic `RigidBody` it moves smoothly,
/// and before anyone who hangs from it looks.
class Sway final : public Behaviour {
public:
    Vec3 shift{0};    ///< m to either side, in the parent's space
    Vec3 turn{0};     ///< degrees either way: pitch, yaw and roll
    float period = 6; ///< seconds there and back

    void describe(Fields& f) override { f("shift", shift)("turn", turn)("period", period); }

private:
    void onWake() override { rest_ = object().localTransform(); }

    void onPhysicsStep() override {
        phase_ = std::fmod(phase_ + deltaTime() / period, 1.0f);
        const float swing = std::sin(2 * pi * phase_);
        object().setLocalTransform(
            {rest_.position + shift * swing, rest_.rotation * fromEuler(turn * swing), rest_.scale});
    }

    Transform rest_;
    float phase_ = 0;
};

TOEHOLD_COMPONENT(Sway);

} // namespace toehold
