/*
 * Runs a bird's life between its flights: idling, reasons to leave, pausing, death and revival.
 * While it is grounded, each frame may roll a behaviour or a departure. Leaving usually means
 * asking the flock for a place by message, and the flock answers with "FlyToTarget", which starts
 * the flight routine. The flags `onGround`, `paused` and `dead` decide which of these may happen,
 * so they must change together with the body and the animator.
 */
#include "level/birds/pirro_bird.h"

#include "animation/animator.h"
#include "audio/audio_source.h"
#include "level/birds/bird_tags.h"
#include "level/birds/pirro_bird_controller.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "scene/component_registry.h"

namespace toehold {

TOEHOLD_COMPONENT(pirro_Bird);

void pirro_Bird::describe(Fields& f) {
    f("song1", song1)("song2", song2)("flyAway1", flyAway1)("flyAway2", flyAway2);
    f("fleeCrows", fleeCrows)("point", point);
}

void pirro_Bird::listen(Messages& m) {
    m.on("SetController", this, &pirro_Bird::SetController).on("FlyToTarget", this, &pirro_Bird::FlyToTarget);
    m.on("FlyAway", this, &pirro_Bird::FlyAway).on("Flee", this, &pirro_Bird::Flee);
    m.on("CrowIsClose", this, &pirro_Bird::CrowIsClose);
    m.on("PauseBird", this, &pirro_Bird::PauseBird).on("UnPauseBird", this, &pirro_Bird::UnPauseBird);
    m.on("ResetHopInt", this, &pirro_Bird::ResetHopInt).on("PlaySong", this, &pirro_Bird::PlaySong);
    m.on("ResetFlyingLandingVariables", this, &pirro_Bird::ResetFlyingLandingVariables);
}

void pirro_Bird::onWake() {
    anim = get<Animator>();
    body_ = get<RigidBody>();
    voice_ = get<AudioSource>();
    solidCollider = get<SphereCollider>();
    // Only now: a dead bird's box is flattened, and it may be enabled again in that state.
    birdCollider = get<BoxCollider>();
    bColCenter = birdCollider->center;
    bColSize = birdCollider->size;
}

void pirro_Bird::onEnable() {
    anim->setFloat("IdleAgitated", agitationLevel);
    if (paused) UnPauseBird(); // it was in the pool when its flock went on
    Revive();
}

void pirro_Bird::onStart() {
    if (point) FlyToTarget(point->position());
}

float pirro_Bird::scale() const { return controller ? controller->birdScale : 1; }

// On the ground

void pirro_Bird::onFrame() {
    constexpr float behavioursPerSecond = 0.33f, departuresPerSecond = 0.1f;
    if (!onGround || paused || dead) return;
    idle = anim->currentState().isName(idleState);
    // Touchdown and unpausing both leave the body to the physics; the next frame on the ground
    // takes it back.
    if (!body_->isKinematic()) body_->setKinematic(true);
    if (!idle) return;
    Random& dice = world().random();
    // A rate times the frame's length gives the chance for this frame: at 60 frames a second it is
    // 0.0055, or one behaviour in about three seconds of idling.
    if (dice.unit() < behavioursPerSecond * deltaTime()) {
        show(chooseBehavior());
        anim->setFloat("IdleAgitated", dice.unit());
    }
    if (dice.unit() < departuresPerSecond * deltaTime()) FlyAway();
}

pirro_Bird::birdBehaviors pirro_Bird::chooseBehavior() const {
    using enum birdBehaviors;
    // The thresholds are cumulative: a roll of 0.87 passes 0.85 but not 0.9, so it hops left. With
    // `perched` set, every roll from 0.6 up becomes song, as the moves after it need open ground.
    const float roll = world().random().unit();
    if (roll < 0.3f) return sing;
    if (roll < 0.5f) return peck;
    if (roll < 0.6f) return preen;
    if (perched) return sing;
    if (roll < 0.7f) return ruffle;
    if (roll < 0.85f) return hopForward;
    if (roll < 0.9f) return hopLeft;
    return roll < 0.95f ? hopRight : hopBackward;
}

void pirro_Bird::show(birdBehaviors behavior) {
    // Both in the order of the enumeration.
    constexpr std::array triggers{"sing", "preen", "ruffle", "peck"};
    // The hops follow the four triggers in the enumeration: `hopLeft` is 6, and 6 - 4 picks entry
    // 2, which is -2.
    constexpr std::array hops{1, -1, -2, 2};
    idle = false;
    const auto index = std::size_t(behavior);
    if (index < triggers.size()) anim->setTrigger(triggers[index]);
    else anim->setInt("hop", hops[index - triggers.size()]);
}

// Unlike a trigger, an integer parameter keeps its value, so the hop would repeat until this puts
// it back to 0.
void pirro_Bird::ResetHopInt() { anim->setInt("hop", 0); }

void pirro_Bird::PlaySong() {
    if (!dead) voice_->playOneShot(world().random().below(2) ? song1 : song2);
}

// Reasons to leave

void pirro_Bird::onTriggerEnter(Collider& other) {
    if (other.object().tag == birdTags::bird) FlyAway();
}

void pirro_Bird::onTriggerExit(Collider& other) {
    const std::string& tag = other.object().tag;
    // Only a grounded bird cares that its landing place is gone; one in flight passes through such
    // colliders freely.
    if (onGround && (tag == birdTags::groundTarget || tag == birdTags::perchTarget)) FlyAway();
}

void pirro_Bird::FlyAway() {
    if (dead) return;
    // The old flight ends even when there is no flock to ask, and then no new one follows.
    flight_.stop();
    anim->setBool("landing", false);
    askForTarget();
}

void pirro_Bird::askForTarget() {
    if (controller) controller->object().send("BirdFindTarget", Handle<Object>(&object()));
}

void pirro_Bird::Flee() {
    if (dead) return;
    voice_->stop();
    anim->play(flyState);
    // The offset grows with the bird: at a scale of 0.5 it makes for a point 5 metres up instead
    // of 10.
    const Vec3 away{world().random().below(-100, 100), 10, world().random().below(-100, 100)};
    FlyToTarget(object().position() + away * scale());
}

void pirro_Bird::CrowIsClose() {
    if (fleeCrows) Flee();
}

// Pausing, dying and reviving

void pirro_Bird::PauseBird() {
    if (dead || paused) return; // a second pause would save the frozen speed
    originalAnimSpeed = std::exchange(anim->speed, 0);
    if (!body_->isKinematic()) originalVelocity = body_->velocity;
    body_->setKinematic(true);
    voice_->stop();
    paused = true;
}

void pirro_Bird::UnPauseBird() {
    if (dead) return;
    anim->speed = originalAnimSpeed;
    body_->setKinematic(false);
    body_->velocity = originalVelocity;
    paused = false;
}

void pirro_Bird::KillBirdWithForce(Vec3 force) {
    if (dead) return;
    if (controller) controller->object().send("FeatherEmit", object().position());
    anim->setTrigger("die");
    anim->applyRootMotion = false;
    idle = flying = landing = perched = onGround = false;
    dead = true;
    // This must come after `dead` is set: aborting ends in FlyAway, which would otherwise ask the
    // flock for a new target on behalf of a dead bird.
    abortFlight();
    // Aborting has switched the sphere off, so the box turns solid and thin to let the body lie on
    // the ground.
    birdCollider->trigger = false;
    birdCollider->center = Vec3(0);
    birdCollider->size = Vec3(0.1f, 0.01f, 0.1f) * scale();
    birdCollider->reshape();
    body_->setKinematic(false);
    body_->useGravity = true;
    body_->addForce(force);
}

void pirro_Bird::Revive() {
    // Every enabling comes through here, so a living bird must pass untouched.
    if (!dead) return;
    birdCollider->trigger = true;
    birdCollider->center = bColCenter;
    birdCollider->size = bColSize;
    birdCollider->reshape();
    // `onGround` stays false until a touchdown, which keeps onFrame from rolling behaviours in
    // mid-air.
    onGround = dead = flying = landing = perched = false;
    idle = true;
    body_->setKinematic(false);
    body_->useGravity = false;
    anim->play(idleState);
    askForTarget();
}

} // namespace toehold
