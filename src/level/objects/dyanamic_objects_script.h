#pragma once

#include "scene/behaviour.h"
#include "tween/tween.h"

namespace toehold {

class Button;
class GameManager;
class TriggerDetect;

/// A ride. At the press of the ride button it carries the player to its target, and it comes back once they have left.
class DyanamicObjectsScript final : public Behaviour {
public:
    Handle<TriggerDetect> trigger;
    Handle<Object> TargetPoint;
    bool CanPos = true; ///< the arrival is the end of the move, so a ride that only turns never arrives
    bool CanRot = false;
    float TargetReachTime = 0; ///< seconds of the trip out; the return takes half
    float Delay = 0;           ///< seconds before each trip
    Handle<Object> doorlock;   ///< shown while the player is carried
    Handle<Object> soundobj;   ///< shown from the press until the return begins

    void describe(Fields& f) override;

    /// Every ride hears the one ride button; only one with a rider in it goes.
    void StartMovement();
    /// From the press until it is back.
    bool isMoving() const { return ismoving; }

private:
    void onStart() override;

    void PlayerInRange(Object& obj, bool InRange);
    void arrive();
    Routine CheckPlayerDistance();
    void StopMovement();
    /// Replaces the running tweens.
    void travel(const Vec3& position, const Quat& rotation, float seconds);

    Vec3 defaultPosition{0};
    Quat defaultRotation = noRotation;
    Tween tweenpos, tweenrot;
    Handle<Button> Btn;
    Handle<Object> currentobj; ///< the rider
    bool ismoving = false;
    Handle<GameManager> manager;
};

} // namespace toehold
