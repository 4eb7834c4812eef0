#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Animator;
struct AudioClip;
class AudioSource;
class BoxCollider;
class pirro_BirdController;
class RigidBody;
class SphereCollider;

/// One ambient bird. It potters about on the ground, and flies, under the physics, to wherever its flock sends it.
/// Its flight is in pirro_bird_flight.cpp.
class pirro_Bird final : public Behaviour {
public:
    enum class birdBehaviors { sing, preen, ruffle, peck, hopForward, hopBackward, hopLeft, hopRight };

    Asset<AudioClip> song1, song2;
    Asset<AudioClip> flyAway1, flyAway2;
    bool fleeCrows = true;
    Handle<Object> point; ///< where it flies first, if anywhere

    bool paused = false;
    bool idle = true;
    bool flying = false;
    bool landing = false;
    bool perched = false; ///< keeps it from hopping and ruffling
    bool onGround = true;
    bool dead = false;

    void describe(Fields& f) override;
    void listen(Messages& m) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void SetController(Handle<pirro_BirdController> flock) { controller = flock; }
    void FlyToTarget(Vec3 target);
    void ReachTarget(Vec3 target) { FlyToTarget(target); }
    /// Asks its flock for another place.
    void FlyAway();
    /// Makes for the distance.
    void Flee();
    void CrowIsClose();
    void PauseBird();
    void UnPauseBird();
    void KillBird() { KillBirdWithForce(Vec3(0)); }
    void KillBirdWithForce(Vec3 force);
    void Revive();

    // For its clips' events.
    void ResetHopInt();
    void ResetFlyingLandingVariables() { flying = landing = false; }
    void PlaySong();

private:
    static constexpr const char* idleState = "Base Layer.Idle";
    static constexpr const char* flyState = "Base Layer.fly";
    static constexpr float agitationLevel = 0.5f;

    /// A turn in the air, which eases in from the way that the bird was facing.
    struct Turn {
        Quat start;
        float progress = 0;
    };

    void onWake() override;
    void onEnable() override;
    void onDisable() override { flight_.stop(); }
    void onStart() override;
    void onFrame() override;

    birdBehaviors chooseBehavior() const;
    void show(birdBehaviors behavior);
    void askForTarget();

    Routine fly(Vec3 target);
    Routine takeOff();
    Routine climb(Vec3 target, Turn& turn);
    Routine turnTowards(Vec3 target, Turn& turn);
    Routine approach(Vec3 target);
    Routine touchDown(Vec3 target);
    /// The direction of `target`; it also updates `distanceToTarget`.
    Vec3 aimAt(Vec3 target);
    void steer(Turn& turn, Quat towards, Vec3 direction);
    void bankTowards(Vec3 direction);
    /// Keeps it off floors and ceilings, and aborts the flight at a wall.
    void avoidObstacles(bool triggersCountAsFloor = false);
    void abortFlight();
    Quat levelled() const;
    float scale() const;

    Handle<pirro_BirdController> controller;
    Handle<Animator> anim;
    Handle<BoxCollider> birdCollider;     ///< a trigger while it lives
    Handle<SphereCollider> solidCollider; ///< on only in flight
    Vec3 bColCenter{0}, bColSize{0};
    float distanceToTarget = 0;
    float originalAnimSpeed = 1;
    Vec3 originalVelocity{0};
    Handle<RigidBody> body_;
    Handle<AudioSource> voice_;
    RoutineHandle flight_;
};

} // namespace toehold
