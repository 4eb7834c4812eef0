#include "character/climbing/climb_ability.h"

#include "animation/animator.h"
#include "character/climbing/climb_ik.h"
#include "character/components/cast_debug.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(ClimbAbility);

namespace {

constexpr float hangSmoothTime = 0.12f; // seconds between braced and free
constexpr float stickDampTime = 0.1f;   // seconds
constexpr float gripGrace = 0.1f;       // seconds without a ledge before it falls
constexpr float fastestRide = 15;       // m/s; any faster is a new grip and not a moving ledge
constexpr float letGoSpeed = 3;         // m/s

} // namespace

void ClimbAbility::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("climbMask", climbMask)("obstacleMask", obstacleMask)("footMask", footMask)("ignoreTags", ignoreTags);
    f.required("grabReference", grabReference)("offsetOnLedge", offsetOnLedge);
    f("globalRadiusDetection", globalRadiusDetection)("capsuleCastDistance", capsuleCastDistance);
    f("capsuleHeight", capsuleHeight)("capsuleRadius", capsuleRadius)("capsuleCastIterations", capsuleCastIterations);
    f("sphereCastMaxHeight", sphereCastMaxHeight)("sphereCastDistance", sphereCastDistance);
    f("sphereCastRadius", sphereCastRadius)("sideCastIterations", sideCastIterations)("sideCastRange", sideCastRange);
    f("sideCastRadius", sideCastRadius)("sideCastHeight", sideCastHeight)("footCastRadius", footCastRadius);
    f("footCapsuleHeight", footCapsuleHeight)("footCastDistance", footCastDistance);
    f("startClimbMatchTime", startClimbMatchTime)("defaultMatchingCurve", defaultMatchingCurve);
    f("debugColor", debugColor)("_context", _context);
}

void ClimbAbility::onWake() {
    BodyAbility::onWake();
    _climbIK = get<Climbing::ClimbIK>();
}

bool ClimbAbility::isHanging() const {
    return IsAbilityRunning() && _currentCollider && &state() == &_context.Idle && !tween_.isRunning() &&
           !_waitingAnimation;
}

void ClimbAbility::OnStartAbility() {
    UpdateContextVars();
    _mover->StopMovement();
    _mover->DisableGravity();
    _climbIK->RunIK();
    _climbIK->UpdateIKReferences(climbMask, footMask, _currentHorizontalHit);
    setHangWeight(HasWall() ? 0 : 1);
    _matchTarget.reset();
    _flight.reset();
    _updateTransform = true;
    _waitingAnimation = false;
    _jumpAfterMove = false;

    _context.SetState(_context.Idle);
    TweenToPose(hangPosition(), GetCharacterRotationOnLedge(grip()), startClimbMatchTime, _currentCollider);
    SetAnimationState("Climb.Start Climb", 0.1f);
    _timeWithoutLedge = 0;
}

void ClimbAbility::OnStopAbility() {
    _context.ClimbJump.climbEnded();
    _climbIK->StopIK();
    _mover->StopRootMotion();
    SetPhysical(true);
    if (_animationStateToWait.find("Drop") != std::string::npos) _mover->SetVelocity(axis::down * letGoSpeed);
}

void ClimbAbility::UpdateAbility() {
    _climbTargetHit.follow();
    _targetClimbCharPos.follow();
    _climbIK->UpdateIKReferences(climbMask, footMask, _currentHorizontalHit);
    // Only from one hanging frame to the next.
    const std::optional<ShimmyRoom> room = std::exchange(_shimmyRoom, std::nullopt);
    setHangWeight(smoothDamp(_hangWeight, HasWall() ? 0 : 1, _hangvel, hangSmoothTime, deltaTime()));
    // A jump pressed during a hop or a corner waits for its end, or a quick climber's next hop would be lost.
    if (_action->jump && isMoving()) _jumpAfterMove = true;
    UpdateTween();
    if (_waitingAnimation) return awaitAnimation();
    if (tween_.isRunning()) return;

    const Vec3 ride = rideLedge();
    if (room) keepShimmyOnLedge(room->from + ride, *room);
    ProccessInput();
    HasCurrentLedge() ? hang() : loseGrip();
    UpdateContextVars();
}

void ClimbAbility::setHangWeight(float weight) {
    _hangWeight = weight;
    _animator->setFloat("HangWeight", weight);
}

void ClimbAbility::takePose(const Transform& pose) {
    _mover->SetPosition(pose.position);
    object().setRotation(pose.rotation);
}

void ClimbAbility::UpdateTween() {
    if (!tween_.isRunning()) return;
    const Transform pose = tween_.advance();
    takePose(pose);
    if (tween_.isRunning()) return;
    _targetClimbCharPos = tween_.target();
    _lastHitPoint = pose.position;
    // After a hop along one ledge the old grip would pass for a settled one, and snatch the character back.
    _climbTargetHit.detach();
}

void ClimbAbility::awaitAnimation() {
    if (_matchTarget) {
        // The ledge takes the move along, or a pull-up onto a moving one would end in it or beside it.
        const Vec3 before = _matchTarget->position();
        _matchTarget->follow();
        _mover->SetPosition(object().position() + _matchTarget->position() - before);
    }

    if (_animator->inTransition() || !_animator->currentState().isName(_animationStateToWait)) return;
    if (_matchTarget)
        _animator->matchTarget({.position = _matchTarget->position(),
                                .rotation = _matchTarget->rotation(),
                                .part = BodyPart::RightFoot,
                                .startTime = 0.4f,
                                .endTime = 0.9f});
    if (!hasReached(*_animator, _animationStateToWait, _targetNormalizedTime)) return;
    const float overrun = sinceMark(_targetNormalizedTime);
    StopAbility();
    if (!IsAbilityRunning() && _flight) endFlight(overrun + _flight->early);
}

// The end of the clip is seen in the first frame past it, and until then the flight went on as it began: on its way,
// where the air would have begun to steer it, and held up, if gravity was off, where it would have begun to fall. The
// clip runs in the frames' time, so the physics may not have reached that end yet: the flight then covers at once what
// it has still to go.
void ClimbAbility::endFlight(float overrun) {
    Vec3 back = horizontal(_flight->velocity) * overrun;
    if (!_flight->gravity && overrun > 0) {
        const float gravity = _mover->GetGravity();
        back -= axis::up * (gravity * overrun * overrun / 2);
        _mover->SetVelocity(_mover->GetVelocity() + axis::up * (gravity * overrun));
    } else if (!_flight->gravity) {
        back += axis::up * (_flight->velocity.y * overrun);
    }
    _mover->Shift(-back);
    _mover->HandOver();
}

Vec3 ClimbAbility::rideLedge() {
    const Vec3 ride = _targetClimbCharPos.position() - _lastHitPoint;
    if (!_updateTransform || length(ride) > fastestRide * deltaTime()) return Vec3(0);
    _mover->SetPosition(object().position() + ride);
    // Or the casts would meet a turning ledge askew, and the grip would creep along it and off its end.
    object().setRotation(_targetClimbCharPos.rotation());
    return ride;
}

void ClimbAbility::keepShimmyOnLedge(Vec3 from, const ShimmyRoom& room) {
    const float along = dot(object().position() - from, object().right());
    const float kept = std::clamp(along, -room.left, room.right);
    if (kept != along) _mover->SetPosition(object().position() + object().right() * (kept - along));
}

void ClimbAbility::ProccessInput() {
    const bool saved = _jumpAfterMove && !isMoving();
    if (saved) _jumpAfterMove = false;
    if (_action->jump || saved) {
        if (nearlyEqual(_localCoordMove.x, 0) || _localCoordMove.y > 0.5f) ClimbUp();
        if (!isZero(_localCoordMove)) Jump();
    }
    if (_action->drop) Drop();
}

void ClimbAbility::CornerOut(Climbing::CornerSide side) {
    _context.CornerOut.cornerSide = side;
    state().CornerOut(_context);
}

void ClimbAbility::hang() {
    // Again with the fresh hit, or the hands would trail a moving ledge by a frame.
    _climbIK->UpdateIKReferences(climbMask, footMask, _currentHorizontalHit);
    SetCharacterPosition();
    CheckLedgeSide();
    ProccesMovement();
    // A velocity that a state has just set holds, and not the travel of its clip, which a cross-fade would ramp up.
    if (!_flight) _mover->ApplyRootMotion(Vec3(1), false);
    Idle();
    blendShimmy();
    state().CornerIn(_context);
    limitShimmy();
    _lastHitPoint = _targetClimbCharPos.position();
    _timeWithoutLedge = 0;
}

void ClimbAbility::loseGrip() {
    if (_updateTransform) _timeWithoutLedge += deltaTime();
    _climbTargetHit.detach();
    if (_timeWithoutLedge <= gripGrace) return;
    BlockCurrentLedge();
    StopAbility();
}

void ClimbAbility::SetCharacterPosition() {
    if (tween_.isRunning() || !_updateTransform) return;
    _mover->SetPosition(hangPosition());
    object().setRotation(GetCharacterRotationOnLedge(grip()));
}

void ClimbAbility::ProccesMovement() {
    const Vec3 wish = normalized(_mover->GetRelativeInput(_action->move));
    _localCoordMove = {dot(wish, object().right()), dot(wish, object().forward())};
}

void ClimbAbility::blendShimmy() {
    const bool idle = &state() == &_context.Idle;
    if (idle)
        for (Side* side : {&left_, &right_}) {
            if (side->distanceToShimmy < sideCastRange * _shimmyMinRatio) side->stopShimmy = true;
            if (side->distanceToShimmy >= sideCastRange * 0.95f) side->stopShimmy = false;
        }

    const bool atEnd = (_localCoordMove.x > 0 && right_.stopShimmy) || (_localCoordMove.x < 0 && left_.stopShimmy);
    if (idle && !atEnd) _animator->setFloat("Horizontal", _localCoordMove.x, stickDampTime, deltaTime());
    else _animator->setFloat("Horizontal", 0);
    _animator->setFloat("Vertical", _localCoordMove.y, stickDampTime, deltaTime());
}

void ClimbAbility::limitShimmy() {
    // The probes look for the ledge's end once a frame, and a long frame's shimmy could carry the hands past it. The
    // end lies within one probe's spacing inside the first probe that misses, so that much nearer they will see it.
    const float probeSpacing = sideCastRange / float(sideCastIterations);
    const auto room = [&](const Side& side) {
        return std::max(side.distanceToShimmy - sideCastRange * _shimmyMinRatio + probeSpacing, 0.0f);
    };
    _shimmyRoom = ShimmyRoom{object().position(), room(left_), room(right_)};
}

void ClimbAbility::UpdateContextVars() {
    _context.climb = this;
    _context.ik = _climbIK;
    _context.animator = _animator;
    _context.grabReference = grabReference;
    _context.transform = &object();
    _context.currentCollider = _currentCollider;
    _context.horizontalHit = _currentHorizontalHit;
    _context.topHit = _currentTopHit;
    _context.input = _localCoordMove;
}

void ClimbAbility::TweenToPose(Vec3 position, Quat rotation, float duration, const Curve& curve,
                               const Collider* targetLedge) {
    Climbing::Anchor target;
    target.place(targetLedge ? &targetLedge->object() : nullptr, position, rotation);
    tween_.start(object().transform(), target, duration, curve);
    _mover->StopRootMotion();
    // Below 60 frames a second the body has set off by the end of this frame, as the move's clip has.
    if (tween_.hasSetOff()) takePose(tween_.pose());
}

void ClimbAbility::tweenTo(const Climbing::ClimbablePoint& point, float duration) {
    TweenToPose(GetCharacterPositionOnLedge(point.horizontalHit, point.verticalHit),
                GetCharacterRotationOnLedge(point.horizontalHit), duration, point.verticalHit.collider);
}

void ClimbAbility::FinishAfterAnimation(std::string animationState, float targetNormalizedTime) {
    _animationStateToWait = std::move(animationState);
    _targetNormalizedTime = targetNormalizedTime;
    _waitedClip.start();
    _flight.reset();
    _waitingAnimation = true;
    _matchTarget.reset();
    _capsule->DisableCollision();
}

void ClimbAbility::FinishAfterAnimation(std::string animationState, Vec3 targetMatchPosition, Quat targetMatchRotation,
                                        float targetNormalizedTime) {
    FinishAfterAnimation(std::move(animationState), targetNormalizedTime);
    _matchTarget.emplace().place(_climbTargetHit.carrier(), targetMatchPosition, targetMatchRotation);
}

float ClimbAbility::sinceMark(float normalizedTime) const {
    return _waitedClip.sinceMark(_animator->currentState(), normalizedTime);
}

void ClimbAbility::EnableTransformUpdate() {
    _updateTransform = true;
    setHangWeight(0);
}

void ClimbAbility::SetVelocity(Vec3 velocity, bool gravity, float lateBy) {
    // A flight that began before it was due is cut short at its end: moving the body back instead could put it into
    // the wall that it leaps from.
    const float early = std::max(-lateBy, 0.0f);
    lateBy = std::max(lateBy, 0.0f);
    _capsule->EnableCollision();
    _mover->StopRootMotion();
    if (gravity) {
        // As if it had flown since it was due, along its arc.
        const float fall = _mover->GetGravity() * lateBy;
        _mover->SetPosition(object().position() + (velocity + axis::up * (fall / 2)) * lateBy);
        velocity += axis::up * fall;
        _mover->EnableGravity();
    } else {
        _mover->SetPosition(object().position() + velocity * lateBy);
    }
    _mover->SetVelocity(velocity);
    _flight = Flight{velocity, gravity, early};
}

void ClimbAbility::ResetClimbVars() {
    _currentCollider = nullptr;
    _currentHorizontalHit = _currentTopHit = {};
}

void ClimbAbility::BlockCurrentLedge() {
    _ledgeBlocked = _currentCollider;
    _timeBlockStarted = now();
}

void ClimbAbility::ResetIK(float hopDuration) {
    after(hopDuration * 0.6f, [this] { _climbIK->putHandsOnLedge(); });
}

void ClimbAbility::DrawSphere(Vec3 center, float radius, Color color, float duration) const {
    if (_debug) _debug->DrawSphere(center, radius, color, duration);
}

void ClimbAbility::DrawCapsule(Vec3 p1, Vec3 p2, float radius, Color color, float duration) const {
    if (_debug) _debug->DrawCapsule(p1, p2, radius, color, duration);
}

void ClimbAbility::DrawLabel(std::string_view text, Vec3 position, Color color, float duration) const {
    if (_debug) _debug->DrawLabel(text, position, color, duration);
}

} // namespace toehold::Pellor::Abilities
