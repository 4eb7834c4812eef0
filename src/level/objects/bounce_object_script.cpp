/*
 * Answers a trigger contact by playing the pad's animation and handing the pad's force and sound
 * id to the CustomAbilityes of whatever entered.
 */
#include "level/objects/bounce_object_script.h"

#include "animation/animator.h"
#include "level/custom_abilityes.h"
#include "physics/collider.h"

namespace toehold {

TOEHOLD_COMPONENT(BounceObjectScript);

void BounceObjectScript::describe(Fields& f) {
    f("bounceForce", bounceForce)("bounceSoundID", bounceSoundID)("anim", anim);
}

void BounceObjectScript::onTriggerEnter(Collider& other) {
    const float force = BounceNow();
    // The pad animates for any collider, but one without CustomAbilityes gets no force.
    if (CustomAbilityes* player = other.get<CustomAbilityes>()) player->AddBouceForce(force, bounceSoundID);
}

float BounceObjectScript::BounceNow() {
    if (anim) anim->setTrigger("bounce");
    return bounceForce;
}

} // namespace toehold
