/*
 * Lets the character take hold of a block and push it. Trigger callbacks keep a list of touched
 * zones, ReadyToRun picks the first with an IDraggable, and OnStartAbility takes hold of that one.
 * UpdateAbility first glides the character to the handle; after that it pins the character there
 * and passes the stick to the block, so the block leads and the character follows. OnStopAbility
 * releases the block and both hands, also when another ability cuts in.
 */
#include "character/abilities/push_ability.h"

#include "animation/animator.h"
#include "physics/collider.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(PushAbility);

namespace {

constexpr float restAfterLettingGo = 0.1f; // seconds
constexpr float closeEnough = 0.05f;       // m
constexpr float stalledSpeed = 0.1f;       // m/s
constexpr float dampTime = 0.1f;           // seconds

} // namespace

void PushAbility::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("speed", speed)("positionSmoothnessTime", positionSmoothnessTime);
    f("pushAnimationBlendState", pushAnimationBlendState);
    f("horizontalFloatParam", horizontalFloatParam)("verticalFloatParam", verticalFloatParam);
}

void PushAbility::onTriggerEnter(Collider& other) {
    // Handles that have become null are dropped here, since onTriggerExit searches by a collider's
    // address and cannot match them.
    std::erase(_triggeredObjs, nullptr);
    _triggeredObjs.push_back(&other);
}

void PushAbility::onTriggerExit(Collider& other) {
    if (const auto zone = std::ranges::find(_triggeredObjs, &other, &Handle<Collider>::get);
        zone != _triggeredObjs.end())
        _triggeredObjs.erase(zone);
}

// The search also stores its result: _draggable is left at the first zone that has one, and
// OnStartAbility uses it without looking again.
bool PushAbility::IsDraggable() {
    return std::ranges::any_of(_triggeredObjs, [&](const Handle<Collider>& zone) {
        _draggable = zone ? zone->get<IDraggable>() : nullptr;
        return _draggable != nullptr;
    });
}

bool PushAbility::ReadyToRun() {
    // Interact both ends a push and begins one, so the 0.1 s rest keeps one press from doing both.
    return _mover->IsGrounded() && now() - StopTime() >= restAfterLettingGo && _action->interact && IsDraggable();
}

void PushAbility::OnStartAbility() {
    _ikScheduler = get<IK::IKScheduler>();
    _draggable->StartDrag();
    _mover->StopMovement();
    SetAnimationState(pushAnimationBlendState, 0.1f);
    _step = distance(object().position(), _draggable->GetTarget()->position()) / positionSmoothnessTime;
    _isMatchingTarget = true;
    // Starts at the place to stand, so that the glide does not count as pushing pace.
    _lastPosition = StandingPlace();
}

void PushAbility::UpdateAbility() {
    if (!_draggable) return StopAbility();
    HandleIK();
    if (_isMatchingTarget) UpdateTransform();
    // Tested again because UpdateTransform may have just ended the glide; pushing then begins in
    // the same update.
    if (_isMatchingTarget) return;

    _mover->SetPosition(StandingPlace());
    object().setRotation(_draggable->GetTarget()->rotation());
    Push();
    if (_action->interact) StopAbility();
}

void PushAbility::HandleIK() {
    for (const auto& [hand, target] : {std::pair{IkGoal::LeftHand, _draggable->GetLeftHandTarget()},
                                       std::pair{IkGoal::RightHand, _draggable->GetRightHandTarget()}})
        if (_ikScheduler && target) _ikScheduler->ApplyIK({target->position(), target->rotation(), hand, 1, 1});
}

Vec3 PushAbility::StandingPlace() const {
    return horizontal(_draggable->GetTarget()->position()) + axis::up * object().position().y;
}

float PushAbility::GlideTimeLeft() const {
    const float left = distance(object().position(), StandingPlace()) - closeEnough;
    // With 0.55 m to go at 5 m/s this is (0.55 − 0.05) / 5 = 0.1 s.
    return _step > 0 ? std::max(left, 0.0f) / _step : 0;
}

// The turn keeps the pace of the smoothing whose share of what is left in a sixtieth of a second is the glide's time,
// quickened by the one factor that ends it as the glide ends, at any frame rate. What is left of it is in proportion
// to e^(rate × the time left) − 1.
void PushAbility::UpdateTransform() {
    const float turnRate = rateOfShareAt60(positionSmoothnessTime);
    const float before = GlideTimeLeft();
    _mover->SetPosition(moveTowards(object().position(), StandingPlace(), _step * deltaTime()));
    const float after = GlideTimeLeft();
    // If e^(rate × time left) falls from 5 to 3, the share is 1 − 2/4, half of the turn that
    // remains. Once no time is left the turn is completed, which also keeps the divisor from being
    // zero.
    const float share = after > 0 ? 1 - std::expm1(turnRate * after) / std::expm1(turnRate * before) : 1;
    object().setRotation(turnToward(object().rotation(), _draggable->GetTarget()->rotation(), share));
    _isMatchingTarget = distance(object().position(), StandingPlace()) >= closeEnough;
}

void PushAbility::Push() {
    const Quat view = Components::viewRotation();
    // Forward is flattened and normalized before the stick scales it, so a steep camera does not
    // weaken it against the sideways part.
    const Vec3 direction = normalized(normalized(horizontal(view * axis::forward)) * _action->move.y +
                                      view * axis::right * _action->move.x);
    _draggable->Move(direction * speed);
    // A frame without time would divide by zero below; _lastPosition is kept for the next one.
    if (deltaTime() == 0) return;

    const float pace = distance(object().position(), std::exchange(_lastPosition, object().position())) / deltaTime();
    // At a speed of 2, a block moving at 1 m/s gives 0.5; a stalled one gives 1, not a value near
    // zero.
    _animator->setFloat("Motion Speed", pace > stalledSpeed ? pace / speed : 1, dampTime, deltaTime());
    _animator->setFloat(horizontalFloatParam, dot(direction, object().right()), dampTime, deltaTime());
    _animator->setFloat(verticalFloatParam, dot(direction, object().forward()), dampTime, deltaTime());
}

void PushAbility::OnStopAbility() {
    if (_draggable) _draggable->StopDrag();
    _isMatchingTarget = false;
    if (!_ikScheduler) return;
    _ikScheduler->StopIK(IkGoal::LeftHand);
    _ikScheduler->StopIK(IkGoal::RightHand);
}

} // namespace toehold::Pellor::Abilities
