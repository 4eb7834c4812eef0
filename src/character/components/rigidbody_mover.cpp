#include "character/components/rigidbody_mover.h"

#include "animation/animator.h"
#include "physics/physics.h"
#include "physics/rigid_body.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(RigidbodyMover);

namespace {

constexpr float speedBand = 0.1f;           // m/s; this near the target speed, it is simply taken
constexpr float fastestGroundedFall = -2;   // m/s
constexpr float halfASixtieth = 1.0f / 120; // seconds

} // namespace

void RigidbodyMover::describe(Fields& f) {
    f("RotationSmoothTime", RotationSmoothTime)("SpeedChangeRate", SpeedChangeRate)("Gravity", Gravity);
    f("Grounded", Grounded)("GroundedCheckDistance", GroundedCheckDistance)("GroundLayers", GroundLayers);
}

void RigidbodyMover::onWake() {
    _rigidbody = get<RigidBody>();
    _capsule = get<CapsuleCollider>();
    _initialCapsuleHeight = _capsule->height;
    _initialCapsuleRadius = _capsule->radius;
    physics().gravity = axis::up * Gravity;

    _animator = get<Animator>();
    if (_animator) _animator->rootMotionReady.subscribe(this, &RigidbodyMover::followRootMotion);
}

void RigidbodyMover::onPhysicsStep() {
    const Capsule probe = Capsule::sphere(object().position() + axis::up * 2.0f * GroundedRadius, GroundedRadius);
    Grounded = bool(
        physics().cast(probe, axis::down, GroundedCheckDistance + GroundedRadius, {GroundLayers, Triggers::Ignore}));
    if (_rigidbody && _rigidbody->useGravity && Grounded)
        _rigidbody->velocity.y = std::max(_rigidbody->velocity.y, fastestGroundedFall);
    // A walk is asked for each frame, and carries the body through the physics steps of the next one.
    // Anything that has set the velocity since, such as a knock-back, takes over from it.
    if (_rigidbody && _stride && !_stride->stepped && horizontal(_rigidbody->velocity) != _stride->velocity)
        _stride.reset();
    if (_rigidbody && _stride && world().clock().frame - _stride->frame <= 1) easeSpeed(*_stride);
}

float RigidbodyMover::speedChangeRate() const { return rateOfShareAt60(SpeedChangeRate / 60); }

RigidbodyMover::Stretch RigidbodyMover::ease(float speed, const Stride& stride, float seconds) const {
    if (std::abs(speed - stride.target) <= speedBand) return {stride.target, stride.target * seconds};
    const float goal = stride.target * stride.inputMagnitude, rate = speedChangeRate();
    const float share = smoothingShare(rate, seconds);
    const float ground = goal * seconds + (speed - goal) * (std::isinf(rate) ? 0 : share / rate);
    return {std::nearbyint(blend(speed, goal, share) * 1000) / 1000, ground};
}

// The speed follows one smooth curve in time, and each physics step moves the body by the ground that the curve covers
// in it, so that the run is the same at any frame rate and through a stall. A new goal is followed from the moment that
// the frame which asked for it shows (what is seen runs a step behind the simulation), and from half a sixtieth of a
// second into its curve: that covers the ground of speeds that change once a sixtieth and are kept through the next.
void RigidbodyMover::easeSpeed(Stride& stride) {
    const float step = deltaTime();
    if (const float current = length(horizontal(_rigidbody->velocity)); std::abs(current - _pace) > 1e-3f)
        _speed = _stepStart = _pace = current; // a wall or a push has changed it
    // The part of the last step after that moment is eased again toward the new goal, and its ground taken back.
    const float early = std::min(std::exchange(stride.early, 0.0f), step);
    float start = _speed;
    if (early > 0) {
        if (_earlier) start = ease(_stepStart, *_earlier, step - early).speed;
        start = ease(start, stride, halfASixtieth).speed;
    }
    const Stretch stretch = ease(start, stride, early + step);
    _stepStart = _speed;
    _speed = stretch.speed;
    _pace = std::max(0.0f, (stretch.ground - _pace * early) / step);
    _earlier = stride;
    stride.stepped = true;
    _rigidbody->velocity = fromYaw(_targetRotation) * axis::forward * _pace + axis::up * _rigidbody->velocity.y;
}

void RigidbodyMover::Move(Vec2 moveInput, float targetSpeed, Quat cameraRotation, bool rotateCharacter) {
    const float target = isZero(moveInput) ? 0 : targetSpeed;
    const float inputMagnitude = std::min(length(moveInput), 1.0f);
    _animationBlend = blend(_animationBlend, target, smoothingShare(speedChangeRate(), deltaTime()));

    if (!isZero(moveInput)) {
        _targetRotation = headingOf(moveInput, cameraRotation);
        const float yaw = smoothDampAngle(yawOf(object().rotation()), _targetRotation, _rotationVelocity,
                                          RotationSmoothTime, deltaTime());
        if (rotateCharacter && !_useRotationRootMotion) object().setRotation(fromYaw(yaw));
    }
    showSpeed(_animationBlend, inputMagnitude);

    if (_useRootMotion) return;
    const float current = length(horizontal(_rigidbody->velocity));
    const std::optional<Stride> before = _stride, followed = _earlier;
    const std::optional<Handover> handover = _handover;
    const Vec3 flown = horizontal(_rigidbody->velocity);
    SetVelocity(fromYaw(_targetRotation) * axis::forward * current + axis::up * _rigidbody->velocity.y);
    if (!before) _speed = _stepStart = _pace = current;
    else _earlier = followed;
    const Clock& clock = world().clock();
    const bool newGoal = !before || before->target != target || before->inputMagnitude != inputMagnitude;
    const float early = newGoal ? (1 - clock.stepFraction) * clock.physicsStep : (before->stepped ? 0 : before->early);
    _stride = Stride{target, inputMagnitude, clock.frame, horizontal(_rigidbody->velocity), false, early};
    // Unless something has stopped the body since, as a wall would.
    if (!before && handover && clock.frame - handover->frame <= 1 && flown == handover->velocity) takeOver(*handover);
}

// The body has flown on as the ended move left it, for up to a frame's physics steps: it goes back to where the walk,
// begun at that moment and half a sixtieth into its curve as any new goal is, would have taken it by now.
void RigidbodyMover::takeOver(const Handover& handover) {
    const float since = std::max(physicsNow() - handover.time, 0.0f);
    const Stretch walked = ease(ease(_speed, *_stride, halfASixtieth).speed, *_stride, since);
    const Vec3 heading = fromYaw(_targetRotation) * axis::forward;
    Shift(heading * walked.ground - handover.velocity * since);
    _speed = _stepStart = _pace = walked.speed;
    _rigidbody->velocity = heading * walked.speed + axis::up * _rigidbody->velocity.y;
    _stride->velocity = horizontal(_rigidbody->velocity);
    _stride->early = 0;
}

void RigidbodyMover::HandOver() {
    _handover = Handover{physicsNow(), world().clock().frame, horizontal(_rigidbody->velocity)};
}

void RigidbodyMover::Move(Vec3 velocity) {
    if (_rigidbody->useGravity) velocity.y = _rigidbody->velocity.y;
    SetVelocity(velocity);
}

void RigidbodyMover::StopMovement() {
    SetVelocity(Vec3(0));
    _speed = 0;
    showSpeed(0, 0);
}

void RigidbodyMover::showSpeed(float speed, float motionSpeed) {
    if (!_animator) return;
    _animator->setFloat("Speed", speed);
    _animator->setFloat("Motion Speed", motionSpeed);
}

void RigidbodyMover::SetVelocity(Vec3 velocity) {
    // If the stick is at rest afterwards, it slows down along this way and not the one that it last walked.
    if (!isZero(horizontal(velocity))) _targetRotation = yawOf(velocity);
    _rigidbody->velocity = velocity;
    _stride.reset();
    _earlier.reset();
    _handover.reset();
}

Vec3 RigidbodyMover::GetVelocity() const { return _rigidbody->velocity; }

// The body keeps its own lead of one step's velocity over the place where it is seen. Adding that here as well would
// add it once per frame, and make a shimmy faster the higher the frame rate.
void RigidbodyMover::SetPosition(Vec3 newPosition) { object().setPosition(newPosition); }

void RigidbodyMover::Shift(Vec3 offset) { _rigidbody->shift(offset); }

void RigidbodyMover::EnableGravity() { _rigidbody->useGravity = true; }

void RigidbodyMover::DisableGravity() { _rigidbody->useGravity = false; }

Collider* RigidbodyMover::GetGroundCollider() const {
    if (!Grounded) return nullptr;
    const Capsule probe = Capsule::sphere(object().position() + axis::down * GroundedCheckDistance, _capsule->radius);
    const std::vector<Handle<Collider>> beneath = physics().overlap(probe, {GroundLayers, Triggers::Ignore});
    return beneath.empty() ? nullptr : beneath.front().get();
}

void RigidbodyMover::ApplyRootMotion(Vec3, bool applyRotation) {
    _useRootMotion = true;
    _useRotationRootMotion = applyRotation;
    _stride.reset();
    _earlier.reset();
}

void RigidbodyMover::followRootMotion() {
    if (!_useRootMotion || !_rigidbody || deltaTime() == 0) return;
    SetVelocity(_animator->deltaPosition() / deltaTime());
    object().setRotation(object().rotation() * _animator->deltaRotation());
}

void RigidbodyMover::SetCapsuleSize(float newHeight, float newRadius) {
    _capsule->height = newHeight;
    _capsule->center = axis::up * newHeight / 2.0f;
    _capsule->radius = std::min(newRadius, newHeight / 2);
    _capsule->reshape();
}

float RigidbodyMover::GetCapsuleHeight() const { return _capsule->height; }

float RigidbodyMover::GetCapsuleRadius() const { return _capsule->radius; }

void RigidbodyMover::EnableCollision() { _capsule->setEnabled(true); }

void RigidbodyMover::DisableCollision() { _capsule->setEnabled(false); }

} // namespace toehold::Pellor::Components
