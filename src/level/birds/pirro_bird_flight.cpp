/*
 * Flies a bird to a target in one routine of five stages: taking off, climbing, turning,
 * approaching and touching down, each awaited before the next. The stages set the rotation
 * directly but move the body by forces, until touchdown places it by hand. They share
 * `distanceToTarget`, which is only as fresh as the last aimAt. `flight_` holds the one running
 * flight, so a new target replaces the old, and an obstacle ahead can abort it from within.
 */
#include "level/birds/pirro_bird.h"

#include "animation/animator.h"
#include "audio/audio_source.h"
#include "level/birds/bird_tags.h"
#include "level/birds/pirro_bird_controller.h"
#include "physics/collider.h"
#include "physics/physics.h"
#include "physics/rigid_body.h"

namespace toehold {
namespace {

constexpr float cruisingDrag = 0.5f;

} // namespace

void pirro_Bird::FlyToTarget(Vec3 target) {
    // Two flights at once would fight over the rotation and the flags.
    flight_.stop();
    flight_ = run(fly(target));
}

Routine pirro_Bird::fly(Vec3 target) {
    co_await takeOff();
    Turn turn{object().rotation()};
    co_await climb(target, turn);
    turn.start = object().rotation();
    co_await turnTowards(target, turn);
    co_await approach(target);
    co_await touchDown(target);
}

Routine pirro_Bird::takeOff() {
    constexpr float wingVolume = 0.1f;
    constexpr float clearOfGround = 0.2f, airborne = 1; // seconds
    voice_->playOneShot(world().random().below(2) ? flyAway1 : flyAway2, wingVolume);
    onGround = landing = false;
    flying = true;
    // A bird sent off during a pause stays kinematic, and waits below for an animator whose speed
    // is 0.
    body_->setKinematic(paused);
    body_->velocity = Vec3(0);
    body_->drag = cruisingDrag;
    anim->applyRootMotion = false;
    anim->setBool("flying", true);
    anim->setBool("landing", false);
    while (!anim->currentState().isName(flyState)) co_await nextFrame();

    // The push comes only once the fly state is showing, so the bird doesn't rise with folded
    // wings.
    body_->addForce((object().forward() * 50.0f + object().up() * 100.0f) * scale());
    for (float time = 0; time < airborne;) {
        if (!paused) time += deltaTime();
        // The sphere comes on after 0.2 seconds, when the bird should have left the ground that it
        // would otherwise catch on.
        if (time > clearOfGround && controller && controller->collideWithObjects) solidCollider->setEnabled(true);
        co_await nextFrame();
    }
}

Routine pirro_Bird::climb(Vec3 target, Turn& turn) {
    constexpr float steep = 0.5f; // the sine of the slope
    Vec3 direction = aimAt(target);
    // Uses the distance that aimAt has just measured: for a target 20 metres away, the waypoint is
    // 10 metres higher than the bird.
    const Vec3 waypoint = object().position() + (horizontal(object().forward()) + axis::up * 0.5f) * distanceToTarget;
    // A sine of 0.5 is a slope of 30 degrees. A target below that slope skips the climb
    // altogether.
    while (direction.y > steep) {
        steer(turn, lookRotation(waypoint - object().position()), direction);
        direction = aimAt(target);
        avoidObstacles();
        co_await nextFrame();
    }
}

Routine pirro_Bird::turnTowards(Vec3 target, Turn& turn) {
    constexpr float aligned = 0.999999f, close = 1.5f;
    for (bool arrived = false; !arrived;) {
        if (!paused) {
            const Vec3 direction = aimAt(target);
            const Quat towards = lookRotation(direction);
            steer(turn, towards, direction);
            // A quaternion and its negative are the same rotation, hence the absolute value. Being
            // aligned isn't enough: the stage also carries the bird to within 1.5 metres.
            arrived = std::abs(dot(object().rotation(), towards)) > aligned && distanceToTarget < close;
            avoidObstacles();
        }
        co_await nextFrame();
    }
}

Routine pirro_Bird::approach(Vec3 target) {
    constexpr float thrust = 50;
    for (;; co_await nextFrame()) {
        if (paused) continue;
        const Vec3 direction = aimAt(target);
        bankTowards(direction);
        object().setRotation(lookRotation(direction));
        body_->addForce(object().forward() * (thrust * scale() * deltaTime()));
        // Measured in the bird's own scale, so at a scale of 2 the sphere goes off at 3 metres and
        // the landing begins within 1.
        const float gap = distanceToTarget / scale();
        if (gap <= 1.5f) solidCollider->setEnabled(false);
        if (gap <= 5) body_->drag = gap <= 1.5f ? 2 : 1;
        avoidObstacles(true);
        if (gap < 0.5f) co_return; // it touches down in this same frame, unless a wall has just stopped the flight
    }
}

Routine pirro_Bird::touchDown(Vec3 target) {
    constexpr float smoothTime = 0.5f, longestSettling = 2; // seconds
    const float onTheSpot = 0.05f * scale();
    flying = false;
    landing = true;
    solidCollider->setEnabled(false);
    body_->velocity = Vec3(0);
    anim->setFloat("flyingDirectionX", 0);
    anim->setBool("landing", true);
    anim->setBool("flying", false);
    // Whoever already occupies the spot is told to leave; the bird itself may be in the overlap
    // and must be left out.
    for (const Handle<Collider>& other : physics().overlap(Capsule::sphere(target, onTheSpot), {LayerMask::all()}))
        if (other->object().tag == birdTags::bird && &other->object() != &object()) other->object().send("FlyAway");

    const Quat from = object().rotation(), to = levelled();
    Vec3 velocity{0};
    for (float time = 0; distanceToTarget > onTheSpot && time <= longestSettling;) {
        if (!paused) {
            Vec3 position = object().position();
            for (int i = 0; i < 3; ++i)
                position[i] = smoothDamp(position[i], target[i], velocity[i], smoothTime, deltaTime());
            // The bird is level after a quarter of a second, since 4 * 0.25 is 1, while its
            // position goes on easing.
            object().setPose(position, glm::slerp(from, to, clamp01(4 * time)));
            time += deltaTime();
            // Refreshes the distance that the loop tests; without it only the time limit would end
            // the settling.
            aimAt(target);
        }
        co_await nextFrame();
    }

    body_->drag = cruisingDrag;
    body_->velocity = Vec3(0);
    anim->setBool("landing", false);
    anim->applyRootMotion = true;
    // Closes whatever gap is left, be it the last few centimetres or more if time ran out.
    object().setPose(target, levelled());
    landing = false;
    onGround = true;
}

Vec3 pirro_Bird::aimAt(Vec3 target) {
    distanceToTarget = distance(object().position(), target);
    const Vec3 direction = normalized(target - object().position());
    // On the very target there is no direction, so a tiny one stands in to give lookRotation
    // something to work with.
    return isZero(direction) ? Vec3(0.0001f, 0.00001f, 0.00001f) : direction;
}

void pirro_Bird::steer(Turn& turn, Quat towards, Vec3 direction) {
    constexpr float thrust = 70, turnsPerSecond = 0.5f;
    object().setRotation(glm::slerp(turn.start, towards, clamp01(turn.progress)));
    bankTowards(direction);
    // At 0.5 a second the turn is complete after two seconds; the clamp holds it there from then
    // on.
    turn.progress += deltaTime() * turnsPerSecond;
    body_->addForce(object().forward() * (thrust * scale() * deltaTime()));
}

void pirro_Bird::bankTowards(Vec3 direction) {
    // The sign tells which side the target is on, and straight ahead gives 0.
    anim->setFloat("flyingDirectionX", cross(object().forward(), direction).y);
}

void pirro_Bird::avoidObstacles(bool triggersCountAsFloor) {
    const float clearance = 0.15f * scale(), lookAhead = 0.75f * scale();
    const Vec3 position = object().position(), forward = object().forward();
    const auto blocked = [&](Vec3 from, Vec3 direction, float reach, Triggers triggers = Triggers::Ignore) {
        return bool(physics().ray(from, direction, reach, {.triggers = triggers, .except = &object()}));
    };
    // A reference into the body, so zeroing it stops the fall or the rise at once and leaves the
    // horizontal speed alone.
    float& rise = body_->velocity.y;
    if (rise < 0 ? blocked(position, axis::down, clearance, triggersCountAsFloor ? Triggers::Include : Triggers::Ignore)
                 : blocked(position, axis::up, clearance))
        rise = 0;
    if (controller && controller->collideWithObjects &&
        blocked(position + forward * clearance, horizontal(forward), lookAhead))
        abortFlight();
}

void pirro_Bird::abortFlight() {
    flight_.stop();
    solidCollider->setEnabled(false);
    anim->setBool("landing", false);
    anim->setFloat("flyingDirectionX", 0);
    object().setRotation(levelled());
    // Comes last, so that the new flight it asks for doesn't have its state reset by the lines
    // above.
    FlyAway();
}

// Keeps the heading and drops pitch and roll.
Quat pirro_Bird::levelled() const { return fromYaw(yawOf(object().forward())); }

} // namespace toehold
