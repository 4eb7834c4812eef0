/*
 * Carries a rider to a target and comes back empty. The trigger's events choose the rider, and a
 * press of the button starts the trip out. The end of the position tween leads to arrive, where a
 * routine begins to wait until the player is far enough away for the return. ismoving spans this
 * whole cycle and keeps new presses and trigger events from changing the rider midway.
 */
#include "level/objects/dyanamic_objects_script.h"

#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "level/objects/trigger_detect.h"
#include "ui/button.h"

namespace toehold {
namespace {

constexpr Vec3 riderPlace{0, 0.627f, 0}; ///< in the ride's space
constexpr float leftBehind = 6;          ///< metres from the player at which the ride returns

} // namespace

TOEHOLD_COMPONENT(DyanamicObjectsScript);

void DyanamicObjectsScript::describe(Fields& f) {
    f.required("trigger", trigger).required("TargetPoint", TargetPoint);
    f("CanPos", CanPos)("CanRot", CanRot)("TargetReachTime", TargetReachTime)("Delay", Delay);
    f.required("doorlock", doorlock).required("soundobj", soundobj);
}

void DyanamicObjectsScript::onStart() {
    // Detached so that the target doesn't shift with a parent, the ride included.
    TargetPoint->setParent(nullptr);
    defaultPosition = object().position();
    defaultRotation = object().rotation();
    doorlock->setActive(false);

    manager = GameManager::ins;
    if (!manager) return; // mere scenery outside a course
    Btn = manager->gameplay.BalloonBtn;
    Btn->onClick.subscribe(this, &DyanamicObjectsScript::StartMovement);
    trigger->OnEnter.subscribe(this, [this](Object& obj) { PlayerInRange(obj, true); });
    trigger->OnExit.subscribe(this, [this](Object& obj) { PlayerInRange(obj, false); });
}

void DyanamicObjectsScript::PlayerInRange(Object& obj, bool InRange) {
    Btn->object().setActive(InRange && !ismoving);
    // The rider must outlast a trip, because StopMovement still has to detach it, so an event
    // during the trip changes nothing but the button.
    if (ismoving) return;
    manager->player->pauseJump(InRange);
    if (InRange) currentobj = &obj;
    else if (currentobj == &obj) currentobj = nullptr;
}

void DyanamicObjectsScript::StartMovement() {
    if (!currentobj || ismoving) return;
    ismoving = true;
    Btn->object().setActive(false);

    currentobj->setParent(&object());
    manager->player->pauseJump(true);
    doorlock->setActive(true);
    // Has to follow setParent, since riderPlace is measured in the ride's space.
    currentobj->setLocalPosition(riderPlace);
    soundobj->setActive(true);
    manager->player->SwitchCam(true);

    travel(TargetPoint->position(), TargetPoint->rotation(), TargetReachTime);
    tweenpos.ease(Ease::Linear).onPhysicsStep().onComplete([this] { arrive(); });
    tweenrot.ease(Ease::Linear).onPhysicsStep();
}

void DyanamicObjectsScript::arrive() {
    manager->player->SwitchCam(false);
    manager->player->pauseJump(false);
    doorlock->setActive(false);
    // ismoving stays true here, so the ride can't be started again from the far end.
    run(CheckPlayerDistance());
}

Routine DyanamicObjectsScript::CheckPlayerDistance() {
    co_await until([this] { return distance(manager->player->object().position(), object().position()) > leftBehind; });
    StopMovement();
}

void DyanamicObjectsScript::StopMovement() {
    // The rider may be aboard the next ride by now.
    if (currentobj && currentobj->parent() == &object()) currentobj->setParent(nullptr);
    currentobj = nullptr;
    soundobj->setActive(false);
    // With a TargetReachTime of 6 and a Delay of 1, the trip out ends after 7 seconds and the
    // return after 4.
    travel(defaultPosition, defaultRotation, TargetReachTime * 0.5f);
    tweenpos.onComplete([this] { ismoving = false; });
}

void DyanamicObjectsScript::travel(const Vec3& position, const Quat& rotation, float seconds) {
    tweenpos.kill();
    tweenrot.kill();
    if (CanPos) tweenpos = tweenPosition(*this, object(), position, seconds).delay(Delay);
    if (CanRot) tweenrot = tweenRotation(*this, object(), rotation, seconds).delay(Delay);
}

} // namespace toehold
