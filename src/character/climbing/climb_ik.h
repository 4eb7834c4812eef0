#pragma once

#include "animation/animator.h"
#include "physics/physics.h"

namespace toehold::Pellor::Climbing {

/// Puts a climber's hands on the ledge and its feet on the wall, as far as the clips' curves ask for it.
class ClimbIK final : public Component {
public:
    enum class TargetHandIK { OnLedge, OnJump };

    /// m: x draws the hands together where "HandHorOffset" is 0, y lifts them off the top, z moves them past the edge.
    Vec3 handIKOffset{0.2f, 0, 0};
    float footOffset = 0.4f; ///< m from the character to the wall that the clips were made for
    bool applyIK = true;

    void describe(Fields& f) override { f("handIKOffset", handIKOffset)("footOffset", footOffset)("applyIK", applyIK); }

    void RunIK();
    void StopIK() { _weightIK.fadeTo(0, climbFade); }
    void UpdateIKReferences(LayerMask climbMask, LayerMask footMask, const Hit& horizontalHit);

    void SetLeftHandIKTarget(TargetHandIK hand) { leftHand_.aim(hand); }
    void SetRightHandIKTarget(TargetHandIK hand) { rightHand_.aim(hand); }
    void SetLeftHandJumpEffector(Vec3 position) { leftHand_.reachFor(position); }
    void SetRightHandJumpEffector(Vec3 position) { rightHand_.reachFor(position); }
    void putHandsOnLedge();

private:
    static constexpr float climbFade = 0.12f; ///< seconds
    static constexpr float handFade = 0.1f;   ///< seconds

    struct Weight {
        float value = 0, target = 0;
        float step = 0; ///< per second

        void fadeTo(float newTarget, float seconds);
        void advance();
    };

    struct Hand {
        IkGoal goal;
        std::string_view curve;
        float inward; ///< along the character's x
        Vec3 jumpTarget{0};
        Weight jumping{};

        void aim(TargetHandIK target) { jumping.fadeTo(target == TargetHandIK::OnJump ? 1 : 0, handFade); }
        void reachFor(Vec3 position);
    };

    struct Foot {
        IkGoal goal;
        float delta = 0;                ///< m toward the wall
        std::optional<Vec3> probedFrom; ///< where the last frame's probe set out, while the feet are placed
    };

    void onWake() override;
    void solve();
    void place(const Hand& hand);
    void place(Foot& foot);
    Vec3 onLedge(const Hand& hand, float grip) const;
    float topUnder(Vec3 hand) const;

    Handle<Animator> _animator;
    LayerMask _climbMask, _footMask;
    Hit _currentHorizontalHit;
    Weight _weightIK;
    Hand leftHand_{IkGoal::LeftHand, "LeftHand", 1}, rightHand_{IkGoal::RightHand, "RightHand", -1};
    Foot leftFoot_{IkGoal::LeftFoot}, rightFoot_{IkGoal::RightFoot};
};

} // namespace toehold::Pellor::Climbing
