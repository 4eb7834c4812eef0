/*
 * Keeps one velocity that gravity, walking and direct setting all write, and spends it once a
 * frame through the character controller. A walking call only aims that velocity and starts a goal
 * in the walk; a later frame's step turns the goal into a pace along the target heading. Calls
 * that set the velocity outright interrupt the walk, so that its pace does not overwrite them.
 * While root motion is on, the frame stops short of moving, and the animator's callback carries
 * the character instead.
 */
#include "character/components/mover.h"

#include "animation/animator.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(Mover);

namespace {

constexpr float takeOffSpeed = 2;      // m/s upward; anything less is pressed back onto the ground
constexpr float groundPress = -5;      // m/s
constexpr float terminalVelocity = 53; // m/s upward, beyond which gravity pauses
constexpr float walkMemory = 0.5f;     // seconds
constexpr float surelyWalkable = 0.7f; // of a normal's upward part
constexpr float surelyTooSteep = 0.5f;

} // namespace

void Mover::describe(Fields& f) {
    f("RotationSmoothTime", RotationSmoothTime)("SpeedChangeRate", SpeedChangeRate);
    f("_useCameraOrientation", _useCameraOrientation)("UseGravity", UseGravity)("Gravity", Gravity);
    f("Grounded", Grounded)("GroundedOffset", GroundedOffset)("GroundLayers", GroundLayers);
}

void Mover::onWake() {
    _controller = get<CharacterController>();
    _initialCapsuleHeight = _controller->height();
    _initialCapsuleRadius = _controller->radius();
    _animator = get<Animator>();
    if (_animator) _animator->rootMotionReady.subscribe(this, &Mover::followRootMotion);
}

void Mover::onFrame() {
    // Comes before gravity is added, so that no falling speed builds up while standing: at -15
    // m/s² and a 60th of a second it stays at -5.25.
    if (_controller->isGrounded() && _velocity.y < takeOffSpeed) _velocity.y = groundPress;
    if (UseGravity && _velocity.y < terminalVelocity) _velocity.y += Gravity * deltaTime();

    Grounded = findGround() != nullptr;
    if (_controller->enabled() && (Grounded || _controller->isGrounded())) slideOffSteepGround();

    if (_timeoutToResetVars > 0) _timeoutToResetVars -= deltaTime();
    else forgetWalking();
    if (_useRootMotion) return;
    const float present = length(horizontal(_controller->velocity()));
    // Without a pace, the velocity that was last set carries on unchanged.
    if (const std::optional<float> pace = _walk.step(deltaTime(), present))
        _velocity = fromYaw(_targetRotation) * axis::forward * *pace + axis::up * _velocity.y;
    _controller->move(_velocity * deltaTime());
}

Collider* Mover::findGround() const {
    // A negative offset raises the centre: at -0.14 it lies 0.14 m above the position, and a
    // radius of 0.28 reaches 0.14 m below it.
    const Capsule probe = Capsule::sphere(object().position() + axis::down * GroundedOffset, _controller->radius());
    const std::vector<Handle<Collider>> touched = physics().overlap(probe, {GroundLayers, Triggers::Ignore, &object()});
    return touched.empty() ? nullptr : touched.front().get();
}

void Mover::slideOffSteepGround() {
    const Capsule probe = Capsule::sphere(object().position() + axis::up, _controller->radius());
    // With an offset of -0.14 the sphere sweeps 1.14 m down from 1 m up. A single hit flatter than
    // about 45° (0.7) stops the slide, as does a first hit of 60° or less (0.5).
    std::vector<Hit> hits =
        physics().castAll(probe, axis::down, 1 - GroundedOffset, {LayerMask::all(), Triggers::Ignore, &object()});
    std::erase_if(hits, [](const Hit& hit) { return hit.distance == 0; });
    if (hits.empty() || std::ranges::any_of(hits, [](const Hit& hit) { return hit.normal.y > surelyWalkable; })) return;

    const Vec3 normal = hits.front().normal;
    if (normal.y >= surelyTooSteep) return;
    // Overrides this frame's ground probe, so that `IsGrounded` denies the slope until the next
    // frame.
    Grounded = false;
    // Three skin widths in a sixtieth of a second.
    _controller->move(normalized(Vec3(normal.x, -1, normal.z)) * 3.0f * _controller->skinWidth * 60.0f * deltaTime());
}

void Mover::forgetWalking() {
    _animationBlend = 0;
    animate("Speed", 0);
}

void Mover::Move(Vec2 moveInput, float targetSpeed, Quat cameraRotation, bool rotateCharacter) {
    const Goal goal{isZero(moveInput) ? 0 : targetSpeed, std::min(length(moveInput), 1.0f)};
    const float present = length(horizontal(_controller->velocity()));
    // At a change rate of 10, a 60th of a second covers a sixth of the way: from 0 toward 6 m/s,
    // the legs first show 1.
    _animationBlend =
        blend(_animationBlend, goal.speed(), smoothingShare(rateOfShareAt60(SpeedChangeRate / 60), deltaTime()));

    if (!isZero(moveInput)) {
        // The heading jumps to the stick at once and only the body turns gradually. With the stick
        // at rest the old heading stays, and the walk slows along it.
        _targetRotation = headingOf(moveInput, _useCameraOrientation ? cameraRotation : noRotation);
        const float yaw = smoothDampAngle(yawOf(object().rotation()), _targetRotation, _rotationVelocity,
                                          RotationSmoothTime, deltaTime());
        if (rotateCharacter) object().setRotation(fromYaw(yaw));
    }
    animate("Speed", _animationBlend);
    animate("Motion Speed", goal.tilt);
    _velocity = fromYaw(_targetRotation) * axis::forward * present + axis::up * _velocity.y;
    _timeoutToResetVars = walkMemory;
    // Each frame step begins as the frame is shown, which is the moment of any call made before it.
    _walk.start(goal, present, 0, horizontal(_velocity));
}

void Mover::Move(Vec3 velocity) {
    // A purely vertical velocity has no yaw, so the last heading is kept.
    if (!isZero(horizontal(velocity))) _targetRotation = yawOf(velocity);
    _velocity = {velocity.x, UseGravity ? _velocity.y : velocity.y, velocity.z};
    _walk.interrupt();
}

void Mover::SetVelocity(Vec3 velocity) {
    // Replaces the vertical speed even under gravity, and leaves the target heading alone.
    _velocity = velocity;
    _walk.interrupt();
}

void Mover::StopMovement() {
    _velocity = Vec3(0);
    _walk.interrupt();
    animate("Speed", 0);
    animate("Motion Speed", 0);
}

void Mover::animate(std::string_view parameter, float value) {
    if (_animator) _animator->setFloat(parameter, value);
}

void Mover::followRootMotion() {
    if (!_useRootMotion) return;
    if (!_controller->enabled()) return _animator->moveByRootMotion();
    _controller->move(_animator->deltaPosition());
    object().setRotation(object().rotation() * _animator->deltaRotation());
}

void Mover::SetCapsuleSize(float newHeight, float newRadius) {
    // A capsule is at least as tall as its two round ends: a height of 1 m limits the radius to
    // 0.5.
    _controller->resize(newHeight, std::min(newRadius, newHeight / 2));
}

} // namespace toehold::Pellor::Components
