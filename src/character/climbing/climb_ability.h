#pragma once

#include "character/abilities/body_ability.h"
#include "character/climbing/climb_state_context.h"
#include "character/climbing/pose_tween.h"
#include "character/controller/clip_marks.h"

namespace toehold::Pellor::Abilities {

/// Catches a ledge from the air, hangs from it and shimmies along it. Every other move from a hang belongs to a
/// state of `ClimbStateContext`, which calls back here. The searches are in ledge_detection.cpp.
class ClimbAbility final : public BodyAbility {
public:
    LayerMask climbMask;                 ///< what hands can hold
    LayerMask obstacleMask;              ///< what the hanging body must stay out of
    LayerMask footMask;                  ///< what feet can brace against
    std::vector<std::string> ignoreTags; ///< colliders that are never held
    Handle<Object> grabReference;        ///< on the character, at the height of its hands; every search starts here
    Vec2 offsetOnLedge{0};               ///< m from the grip to the character's origin: x out from the wall, y up

    // Catching: a capsule is swept through the hands from several directions, then a sphere down onto what it hit.
    float globalRadiusDetection = 0.5f; ///< m; with no ledge this near, nothing is cast
    float capsuleCastDistance = 0.75f;  ///< m
    float capsuleHeight = 1;            ///< m
    float capsuleRadius = 0.15f;        ///< m
    int capsuleCastIterations = 10;     ///< directions
    float sphereCastMaxHeight = 1;      ///< m above the hands
    float sphereCastDistance = 2;       ///< m
    float sphereCastRadius = 0.1f;      ///< m

    // Shimmying: a row of probes on each side feels for the ledge's end.
    int sideCastIterations = 10;
    float sideCastRange = 0.5f;  ///< m
    float sideCastRadius = 0.1f; ///< m
    float sideCastHeight = 0.5f; ///< m

    // Bracing: a capsule at the legs feels for a wall.
    float footCastRadius = 0.3f; ///< m
    float footCapsuleHeight = 1; ///< m
    float footCastDistance = 1;  ///< m

    float startClimbMatchTime = 0.15f; ///< seconds from the catch to the hang
    Curve defaultMatchingCurve = Curve::smooth();
    Color debugColor = colors::magenta;

    void describe(Fields& f) override;
    bool ReadyToRun() override { return !_mover->IsGrounded() && HasLedge(); }
    void UpdateAbility() override;

    Handle<Collider> CurrentCollider() const { return _currentCollider; }
    /// Holding a ledge, with no move under way.
    bool isHanging() const;

    // For the states: moves

    /// Carries the character to a pose that rides on `targetLedge`. No input is taken on the way.
    void TweenToPose(Vec3 position, Quat rotation, float duration, const Curve& curve, const Collider* targetLedge);
    void TweenToPose(Vec3 position, Quat rotation, float duration, const Collider* targetLedge) {
        TweenToPose(position, rotation, duration, defaultMatchingCurve, targetLedge);
    }
    void tweenTo(const Climbing::ClimbablePoint& point, float duration);
    /// Ends the climb when a state that the caller plays reaches that time. Collision is off until then.
    void FinishAfterAnimation(std::string animationState, float targetNormalizedTime);
    /// The same, with the right foot steered onto a place.
    void FinishAfterAnimation(std::string animationState, Vec3 targetMatchPosition, Quat targetMatchRotation,
                              float targetNormalizedTime);
    /// Stops holding the character to its grip, and stops minding that there is none.
    void DisableTransformUpdate() { _updateTransform = false; }
    void EnableTransformUpdate();
    /// Sends the character flying, as if from `lateBy` seconds before. Collision is on again. A negative `lateBy`, for
    /// a flight due after the moment that the physics has reached, is taken off the end of the flight.
    void SetVelocity(Vec3 velocity, bool gravity, float lateBy = 0);
    /// Seconds since the awaited clip passed that mark, as far as the physics has gone.
    float sinceMark(float normalizedTime) const;
    /// Forgets the grip, so that the next check may take any ledge.
    void ResetClimbVars();
    /// The held ledge can't be caught again for a second.
    void BlockCurrentLedge();
    /// Returns the hands to the ledge part of the way through a hop that takes so many seconds.
    void ResetIK(float hopDuration);

    // For the states: searches

    /// The ledges on the way, without those that the probe starts in.
    std::vector<Hit> sweepForLedges(const Capsule& probe, Vec3 direction, float distance) const;
    /// Where a sphere dropped from `height` over a wall hit meets that same ledge.
    std::vector<Hit> topsAbove(const Hit& wall, float height, float radius, float distance) const;
    bool isIgnored(const Collider& ledge) const;
    bool PositionFreeToClimb(const Hit& horHit, const Hit& topHit) const;
    Vec3 GetCharacterPositionOnLedge(const Hit& horHit, const Hit& topHit) const;
    Quat GetCharacterRotationOnLedge(const Hit& horHit) const;

    // These do nothing without a running `CastDebug` beside the ability.
    void DrawSphere(Vec3 center, float radius, Color color, float duration) const;
    void DrawCapsule(Vec3 p1, Vec3 p2, float radius, Color color, float duration) const;
    void DrawLabel(std::string_view text, Vec3 position, Color color, float duration) const;

private:
    /// How far the ledge goes on to one side.
    struct Side {
        float distanceToShimmy = 0; ///< m, up to `sideCastRange`
        bool stopShimmy = false;
    };

    /// How far the character may shimmy each way from where it hung in the last frame, in metres.
    struct ShimmyRoom {
        Vec3 from;
        float left = 0, right = 0;
    };

    static constexpr float _shimmyMinRatio = 0.5f; ///< of `sideCastRange`; with less than this the ledge has ended

    void onWake() override;
    void OnStartAbility() override;
    void OnStopAbility() override;

    void endFlight(float overrun);
    void setHangWeight(float weight);
    void UpdateTween();
    void takePose(const Transform& pose);
    void awaitAnimation();
    /// Returns how far the ledge took the character.
    Vec3 rideLedge();
    void ProccessInput();
    void hang();
    void loseGrip();
    void SetCharacterPosition();
    void ProccesMovement();
    void blendShimmy();
    void limitShimmy();
    void keepShimmyOnLedge(Vec3 from, const ShimmyRoom& room);
    void UpdateContextVars();

    // Requests to the current state.
    Climbing::ClimbStateBase& state() const { return *_context.CurrentClimbState(); }
    /// On the way to another grip, by a hop or round a corner.
    bool isMoving() const { return tween_.isRunning() || &state() != &_context.Idle; }
    void Idle() { state().Idle(_context); }
    void ClimbUp() { state().ClimbUp(_context); }
    void Jump() { state().Jump(_context); }
    void Drop() { state().Drop(_context); }
    void CornerOut(Climbing::CornerSide side);

    bool HasLedge();
    bool HasCurrentLedge();
    std::optional<Hit> topOfHeldLedge(const Hit& wall) const;
    void takeGrip(const Climbing::ClimbablePoint& point);
    void UpdateClimbHit();
    void CheckLedgeSide();
    void CastShimmy(float& shimmyDistance, int direction);
    bool HasWall() const;
    /// The grip as a hit, whose point is on the edge and whose normal is the wall's.
    Hit grip() const { return {_climbTargetHit.position(), _climbTargetHit.rotation() * axis::forward}; }
    Vec3 hangPosition() const { return GetCharacterPositionOnLedge(grip(), grip()); }

    Handle<Climbing::ClimbIK> _climbIK;
    Climbing::ClimbStateContext _context;

    Handle<Collider> _currentCollider;
    Hit _currentHorizontalHit, _currentTopHit;
    Climbing::Anchor _climbTargetHit;     ///< the grip, facing out from the wall
    Climbing::Anchor _targetClimbCharPos; ///< where the character hangs
    Vec3 _lastHitPoint{0};                ///< that place as of the last frame
    float _timeWithoutLedge = 0;          ///< seconds
    bool _updateTransform = true;
    bool _jumpAfterMove = false; ///< a jump pressed while `isMoving`, for when it is over
    Handle<Collider> _ledgeBlocked;
    float _timeBlockStarted = 0;

    float _hangWeight = 0; ///< 0 braced, 1 free
    float _hangvel = 0;
    Vec2 _localCoordMove{0}; ///< the stick: x to the character's right, y into the wall
    Side left_, right_;
    std::optional<ShimmyRoom> _shimmyRoom; ///< how far a shimmy may take the character by the next frame
    Climbing::PoseTween tween_;

    bool _waitingAnimation = false;
    std::string _animationStateToWait; ///< outlasts the climb
    float _targetNormalizedTime = 0;
    ClipClock _waitedClip;
    /// A velocity that a state set while the clip plays, which holds until the climb ends.
    struct Flight {
        Vec3 velocity;
        bool gravity = false;
        float early = 0; ///< seconds that it began before it was due
    };
    std::optional<Flight> _flight;
    std::optional<Climbing::Anchor> _matchTarget; ///< where the right foot should end up
};

} // namespace toehold::Pellor::Abilities
