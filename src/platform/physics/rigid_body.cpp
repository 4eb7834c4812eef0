#include "physics/rigid_body.h"

#include "physics/physics.h"
#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(RigidBody);

namespace {

constexpr float teleportDistance = 1; // m; a longer move is a jump to a new place, with no motion to smooth
constexpr float sweepSkin = 0.01f;    // m; the sweep leaves what the body already rests against to the solver

Filter obstaclesOf(const RigidBody& body, const Collider& collider) {
    return Filter::obstaclesOf(body.object(), collider.object().layer());
}

/// A round form that fits inside the collider, near enough to keep it from passing through things.
Capsule innerForm(const Collider& collider) {
    if (const auto round = collider.roundForm()) return *round;
    const Bounds bounds = collider.bounds();
    const Vec3 half = bounds.extents();
    return Capsule::sphere(bounds.centre(), std::min({half.x, half.y, half.z}) / 2);
}

Transform poseIn(const Object* space, const Object& object) {
    return space ? object.transform().relativeTo(space->transform()) : object.transform();
}

} // namespace

void RigidBody::describe(Fields& f) {
    f("mass", mass)("drag", drag)("angularDrag", angularDrag)("useGravity", useGravity)("kinematic", kinematic_);
    f("freezeRotation", freezeRotation)("footing", footing)("velocity", velocity);
    if (mass <= 0) f.source().fail("the mass must be above zero");
}

void RigidBody::onEnable() {
    physics(); // the system that steps the roster
    Roster<RigidBody>::join(this);
    lastPosition_ = object().position();
    stepStart_ = object().transform();
    stepMotion_ = lag_ = {};
}

void RigidBody::onDisable() { Roster<RigidBody>::leave(this); }

void RigidBody::onMoved() {
    const Vec3 from = std::exchange(lastPosition_, object().position());
    if (moving_ || distance(from, lastPosition_) < teleportDistance) return;
    stepStart_ = object().transform();
    stepMotion_ = lag_ = {};
    ground_ = nullptr;
}

void RigidBody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (!kinematic) return;
    velocity = angularVelocity = Vec3(0);
    ground_ = nullptr;
}

void RigidBody::addImpulse(Vec3 impulse) {
    if (!kinematic_) velocity += impulse / mass;
}

void RigidBody::addForce(Vec3 force) { addImpulse(force * world().clock().physicsStep); }

Collider* RigidBody::mainCollider() const {
    for (Collider* collider : colliders_)
        if (!collider->trigger) return collider;
    return nullptr;
}

void RigidBody::moveBy(Vec3 offset, Quat turn) {
    moving_ = true;
    if (turn != noRotation) object().setPose(object().position() + offset, turn * object().rotation());
    else if (offset != Vec3(0)) object().setPosition(object().position() + offset);
    moving_ = false;
}

/// Bodies beneath it, such as a ride's passenger, stay where they are: each lags by its own motion, which holds this
/// one's.
void RigidBody::moveAlone(Vec3 offset, Quat turn) {
    if (offset == Vec3(0) && turn == noRotation) return;
    std::vector<std::pair<RigidBody*, Transform>> passengers;
    for (RigidBody* other : Roster<RigidBody>::all())
        if (other != this && other->object().isWithin(object()))
            passengers.emplace_back(other, other->object().transform());
    for (const auto& [passenger, pose] : passengers) passenger->moving_ = true;
    moveBy(offset, turn);
    for (const auto& [passenger, pose] : passengers) {
        passenger->object().setPose(pose.position, pose.rotation);
        passenger->moving_ = false;
    }
}

void RigidBody::takeSimulatedPose() {
    const Transform lag = std::exchange(lag_, {});
    moveAlone(-lag.position, glm::conjugate(lag.rotation));
    stepStart_ = object().transform();
}

void RigidBody::takeInterpolatedPose() {
    const float behind = 1 - world().clock().stepFraction;
    const Transform before = lag_;
    lag_ = {stepMotion_.position * -behind, blend(noRotation, glm::conjugate(stepMotion_.rotation), behind)};
    moveAlone(lag_.position - before.position, lag_.rotation * glm::conjugate(before.rotation));
}

void RigidBody::beginStep() {
    const float step = world().clock().physicsStep;
    colliders_.clear();
    for (Collider* collider : object().getAllInChildren<Collider>())
        if (collider->isRunning() && collider->body() == this) colliders_.push_back(collider);
    if (kinematic_) return;

    followGround();
    velocity /= 1 + drag * step;
    angularVelocity /= 1 + angularDrag * step;
    const Vec3 fall = useGravity ? physics().gravity * step : Vec3(0);
    const Handle<Collider> ground = std::exchange(ground_, nullptr);
    const Collider* collider = mainCollider();
    standing_ = walks() && ground && ground->isRunning() && velocity.y <= Footing::takeOffSpeed;

    if (standing_) {
        // The ground bears its weight, so all that is left of gravity is the friction.
        velocity = moveTowards(horizontal(velocity), Vec3(0), collider->friction * ground->friction * length(fall));
        moveBy(axis::up * footing->liftFor(innerForm(*collider), velocity * step, obstaclesOf(*this, *collider)));
    } else {
        velocity += fall;
    }
    if (collider) stopShortOfObstacles(innerForm(*collider), obstaclesOf(*this, *collider));
}

/// The solver only sees what a body touches, so this trims the velocity to end the step against what lies ahead.
void RigidBody::stopShortOfObstacles(const Capsule& form, const Filter& obstacles) {
    const float step = world().clock().physicsStep;
    constexpr int maxPlanes = 3; // a corner
    const Capsule probe{form.a, form.b, std::max(form.radius - sweepSkin, 0.0f)};
    Vec3 motion = velocity * step;
    for (int plane = 0; plane < maxPlanes && length(motion) > sweepSkin; ++plane) {
        const Hit hit = physics().cast(probe, motion, length(motion), obstacles);
        if (!hit) break;
        const float room = std::max(-dot(normalized(motion), hit.normal) * hit.distance - sweepSkin, 0.0f);
        if (walks() && footing->isTooSteep(hit, obstacles)) {
            // Running at it must not turn into climbing it.
            const Vec3 outward = normalized(horizontal(hit.normal));
            const float excess = (-dot(motion, hit.normal) - room) / dot(outward, hit.normal);
            motion += outward * std::max(std::min(excess, -dot(motion, outward)), 0.0f);
        }
        motion += hit.normal * std::max(-dot(motion, hit.normal) - room, 0.0f);
        velocity = motion / step;
    }
}

void RigidBody::endStep() {
    if (walks()) {
        const Collider& collider = *mainCollider();
        const Hit below = footing->findGround(innerForm(collider), velocity, standing_, obstaclesOf(*this, collider));
        moveBy(axis::down * below.distance);
        ground_ = below.collider;
        if (ground_) velocity.y = 0;
    }
    markGround();

    const Transform& pose = object().transform();
    const bool turned = pose.rotation != stepStart_.rotation;
    stepMotion_ = {pose.position - stepStart_.position,
                   turned ? pose.rotation * glm::conjugate(stepStart_.rotation) : noRotation};
    stepStart_ = pose;
}

void RigidBody::markGround() {
    if (!ground_) return;
    groundSpace_ = object().parent();
    groundPose_ = poseIn(groundSpace_, ground_->object());
}

/// Works in the parent's space, so that a body already parented to its platform isn't carried twice.
void RigidBody::followGround() {
    if (!ground_ || groundSpace_ != object().parent()) return markGround();
    const Transform before = std::exchange(groundPose_, poseIn(groundSpace_, ground_->object()));
    if (before.position == groundPose_.position && before.rotation == groundPose_.rotation) return;

    const Vec3 here = object().localPosition();
    const Vec3 there =
        groundPose_.position + groundPose_.rotation * glm::conjugate(before.rotation) * (here - before.position);
    // A platform that is put somewhere else, rather than moved there, leaves its load behind.
    if (distance(here, there) > teleportDistance) return;
    moveBy(groundSpace_ ? groundSpace_->transform().apply(there) - object().position() : there - here);
}

} // namespace toehold
