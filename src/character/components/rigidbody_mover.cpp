#include "character/components/rigidbody_mover.h"

#include "animation/animator.h"
#include "physics/physics.h"
#include "physics/rigid_body.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(RigidbodyMover);

namespace {

constexpr float fastestGroundedFall = -2; // m/s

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
    if (!_rigidbody) return;
    if (const std::optional<float> pace = _walk.step(deltaTime(), length(horizontal(_rigidbody->velocity))))
        _rigidbody->velocity = fromYaw(_targetRotation) * axis::forward * *pace + axis::up * _rigidbody->velocity.y;
}

// A new goal is followed from the moment that the frame which asked for it shows: what is seen runs a step behind the
// simulation.
void RigidbodyMover::Move(Vec2 moveInput, float targetSpeed, Quat cameraRotation, bool rotateCharacter) {
    const Goal goal{isZero(moveInput) ? 0 : targetSpeed, std::min(length(moveInput), 1.0f)};
    _animationBlend =
        blend(_animationBlend, goal.target, smoothingShare(rateOfShareAt60(SpeedChangeRate / 60), deltaTime()));

    if (!isZero(moveInput)) {
        _targetRotation = headingOf(moveInput, cameraRotation);
        const float yaw = smoothDampAngle(yawOf(object().rotation()), _targetRotation, _rotationVelocity,
                                          RotationSmoothTime, deltaTime());
        if (rotateCharacter && !_useRotationRootMotion) object().setRotation(fromYaw(yaw));
    }
    showSpeed(_animationBlend, goal.tilt);

    if (_useRootMotion) return;
    const Vec3 flown = horizontal(_rigidbody->velocity);
    const float present = length(flown);
    // Turned at once, so that right after the call the velocity is still the one that the body moves at.
    aim(fromYaw(_targetRotation) * axis::forward * present + axis::up * _rigidbody->velocity.y);
    const Clock& clock = world().clock();
    if (const auto handover = _walk.start(goal, present, (1 - clock.stepFraction) * clock.physicsStep, flown))
        takeOver(*handover);
}

// The body has flown on as the ended move left it, for up to a frame's physics steps: it goes back to where the walk,
// begun at that moment and half a sixtieth into its curve as any new goal is, would have taken it by now. Only the
// speed is caught up, along the way that the body flew: the stick's new heading is taken now, as at any walking call.
// Caught up along it, a stick turned back would throw the body back by twice the ground flown, in one frame.
void RigidbodyMover::takeOver(const Walk::Handover& handover) {
    const float since = std::max(physicsNow() - handover.time, 0.0f);
    const Stretch walked = _walk.takeOver(since);
    const Vec3 heading = fromYaw(_targetRotation) * axis::forward;
    const Vec3 flownWay = isZero(handover.velocity) ? heading : normalized(handover.velocity);
    Shift(flownWay * walked.ground - handover.velocity * since);
    _rigidbody->velocity = heading * walked.speed + axis::up * _rigidbody->velocity.y;
}

void RigidbodyMover::HandOver() {
    _walk.handOver({physicsNow(), world().clock().frame, horizontal(_rigidbody->velocity)});
}

void RigidbodyMover::Move(Vec3 velocity) {
    if (_rigidbody->useGravity) velocity.y = _rigidbody->velocity.y;
    SetVelocity(velocity);
}

void RigidbodyMover::StopMovement() {
    SetVelocity(Vec3(0));
    showSpeed(0, 0);
}

void RigidbodyMover::showSpeed(float speed, float motionSpeed) {
    if (!_animator) return;
    _animator->setFloat("Speed", speed);
    _animator->setFloat("Motion Speed", motionSpeed);
}

void RigidbodyMover::SetVelocity(Vec3 velocity) {
    aim(velocity);
    _walk.interrupt();
}

void RigidbodyMover::aim(Vec3 velocity) {
    if (!isZero(horizontal(velocity))) _targetRotation = yawOf(velocity);
    _rigidbody->velocity = velocity;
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
    _walk.interrupt();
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
