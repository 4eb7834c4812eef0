#include "animation/animator.h"
#include "character/components/i_mover.h"
#include "character/controller/cs_player_controller.h"
#include "data/zelk.h"
#include "level/custom_abilityes.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"

// Being knocked down, and getting up again.
namespace toehold {
namespace {

constexpr float fadeTime = 0.3f; ///< seconds into the fall, and into getting up

float impulseOf(AtteckType type) { return type == AtteckType::Animal ? 5.5f : type == AtteckType::Car ? 7 : 5; }

} // namespace

void CustomAbilityes::StunPlayer(AtteckType type, const Object& target, float duration) {
    const bool front = Zelk::IsObjectInFront(object(), target);
    stuncoro.stop();
    stuncoro = run(OnPlayerStunCorotine(duration, front ? _anim_frontstand : _anim_backstand));
    AnimatorCrossFade(front ? _anim_carcrashback : _anim_carcrashfront, fadeTime);

    const Vec3 toAttacker = normalized(target.position() - (object().position() + axis::up));
    SetFriction(duration);
    object().setRotation(fromYaw(yawOf(front ? toAttacker : -toAttacker)));
    // Through the mover, so that a walk under way lets go of the body.
    if (_mover) _mover->SetVelocity(Vec3(0));
    else rb->velocity = Vec3(0);
    rb->addImpulse(impulseOf(type) * (axis::up - toAttacker));
    cscontroller->isStunned = true;
    cscontroller->PauseInput(true);
}

Routine CustomAbilityes::OnPlayerStunCorotine(float duration, std::string animation) {
    constexpr float settleTime = 0.5f; // by then the cross-fade is over, and the state is the one that gets up
    co_await seconds(duration);
    AnimatorCrossFade(animation, fadeTime);
    co_await seconds(settleTime);
    if (const float rest = anim->currentState().length - settleTime; rest > 0) co_await seconds(rest);
    endStun();
}

void CustomAbilityes::SetFriction(float time) {
    get<Collider>()->friction = 1;
    // The release that an earlier hit booked would otherwise wake the player in the middle of this one.
    frictionRelease_.stop();
    frictionRelease_ = after(time + 2, &CustomAbilityes::ReleaseFriction);
}

void CustomAbilityes::ReleaseFriction() {
    get<Collider>()->friction = 0;
    endStun();
}

void CustomAbilityes::endStun() {
    cscontroller->isStunned = false;
    cscontroller->PauseInput(false);
}

void CustomAbilityes::OnPlayerStandUP() { cscontroller->PauseInput(false); }

} // namespace toehold
