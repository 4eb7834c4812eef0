#pragma once

#include "character/climbing/climb_state_base.h"
#include "character/climbing/climbable_point.h"
#include "scene/routine.h"

namespace toehold::Pellor::Climbing {

/// Leaves the ledge by a jump: a hop to another, a jump to one behind, a free hop sideways or a leap off the wall.
/// The search for a ledge is in hop_search.cpp.
class ClimbJumpState final : public ClimbStateBase {
public:
    std::string hopRightState = "Climb.Hop Right";
    std::string hopLeftState = "Climb.Hop Left";
    std::string hopUpState = "Climb.Hop Up";
    std::string hopDropState = "Climb.Hop Drop";
    std::string jumpBackState = "Climb.Jump From Wall";
    float horizontalHopDuration = 0.5f; ///< seconds
    float HopUpDuration = 0.25f;        ///< seconds
    float HopDropDuration = 0.25f;      ///< seconds
    float jumpBackSpeed = 10;           ///< m/s
    Curve moveCurve = Curve::linear();  ///< of a jump to a ledge behind
    float handZOffset = 0.4f;           ///< m before the target's edge at which the leading hand aims

    LayerMask jumpObstacleMask;
    int iterations = 10;             ///< sweeps side by side
    float capsuleCastRadius = 0.25f; ///< m
    float maxForwardDistance = 1;    ///< m that a sweep reaches before and behind the hands
    float maxHeight = 1;             ///< m that it reaches above them
    float minHeight = -1;            ///< m, and below
    float minJumpDistance = 1;       ///< m; a free hang hops at least half of this
    float maxJumpDistance = 2.25f;   ///< m; and at most half of this
    float maxJumpBackDistance = 5;   ///< m
    float maxHangHeightJump = 0.5f;  ///< m up or down from a free hang
    Color debugColor = colors::cyan;

    void describe(Fields& f);

    void Idle(ClimbStateContext& context) override;
    void ClimbUp(ClimbStateContext& context) override;
    void Jump(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext& context) override;

    /// Forgets a jump back that is still winding up.
    void climbEnded() { jumpBackWait_.stop(); }

private:
    static constexpr float windUpLimit = 10; ///< seconds; a jump back learns its real duration when it takes off

    bool hasLasted(float seconds) const { return !_hasJump || now() - _startTime >= seconds; }
    const ClimbablePoint& best() const { return _availablePoints.front(); }

    void hopToLedge(ClimbStateContext& context);
    void hopFreely(ClimbStateContext& context);
    void leapOff(ClimbStateContext& context);
    void SetAnimation(ClimbStateContext& context);
    void SetRightHandIK(ClimbStateContext& context);
    void SetLefttHandIK(ClimbStateContext& context);
    Vec3 leadingHandTarget() const;
    Routine WaitJumpBackAnimation(float targetNormalizedtime, ClimbStateContext& context);

    void CastLedgesForward(ClimbStateContext& context);
    void CastLedgesHorizontal(ClimbStateContext& context);
    void CastLedgesBack(ClimbStateContext& context);
    void CastLedgesOnDirection(ClimbStateContext& context, Vec3 center, Vec3 castDirection, float maxdistance,
                               Vec3 inputDirection, float maxDistanceAllowed);
    std::optional<float> rate(ClimbStateContext& context, const ClimbablePoint& point, Vec3 inputDirection,
                              float maxDistanceAllowed) const;
    void CheckBackLedgesAvailable(ClimbStateContext& context);
    bool FoundBestLedge(ClimbStateContext& context);
    Vec3 rowStart(ClimbStateContext& context, int row) const;
    float hopReach(ClimbStateContext& context) const;

    std::vector<ClimbablePoint> _availablePoints; ///< best first, once one has been chosen
    Vec3 _targetPos{0};
    Quat _targetRot = noRotation;
    bool _hasJump = false;
    bool _jumpBack = false;
    Vec3 _jumpBackDirection{0};
    float _startTime = 0;
    float _targetDuration = 0; ///< seconds
    RoutineHandle jumpBackWait_;
};

} // namespace toehold::Pellor::Climbing
