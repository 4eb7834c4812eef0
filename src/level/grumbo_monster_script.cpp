/*
 * Changes a character into a monster and back at random intervals, with an animation covering each
 * change. onFrame watches the time and calls ActiveMonster, which hides the current body and
 * starts the animation; reveal then hides the animation and shows the new body. Once GrumboObj is
 * gone, the script removes its remaining objects and itself.
 */
#include "level/grumbo_monster_script.h"

#include "animation/animator.h"
#include "frontend/home_camera_script.h"
#include "level/animation_event_trigger.h"
#include "level/custom_abilityes.h"

namespace toehold {
namespace {

// Gives a moment on the clock and not a length: at 20 s, a range of 15 to 19 yields 35 to 39.
float inWholeSeconds(int least, int most) {
    return now() + static_cast<float>(world().random().below(least, most + 1));
}

} // namespace

TOEHOLD_COMPONENT(GrumboMonsterScript);

void GrumboMonsterScript::describe(Fields& f) {
    f.required("animObj", animObj).required("MonsterObj", MonsterObj).required("GrumboObj", GrumboObj);
}

void GrumboMonsterScript::onStart() {
    animObj->OnTriggerEventON.subscribe(this, &GrumboMonsterScript::onAnimEndON);
    animObj->OnTriggerEventOFF.subscribe(this, &GrumboMonsterScript::onanimEndOFF);
    MonsterObj->setActive(false);
    animObj->object().setActive(false);
    // May be null where the model has no character above it, so later uses check it.
    player = object().getInParents<CustomAbilityes>();
    anim = animObj->get<Animator>();

    // These outlive a replaced model, so that there is someone left to clean up.
    if (player)
        for (Object* part : {MonsterObj.get(), &animObj->object(), &object()}) part->setParent(&player->object());

    nextTransformTime = inWholeSeconds(1, 4);
    if (HomeCameraScript* camera = HomeCameraScript::ins) OnGrumboWolf.subscribe(camera, &HomeCameraScript::SetLongCam);
}

void GrumboMonsterScript::onFrame() {
    // Comes first, because the steps below use the body that may have been destroyed.
    if (!GrumboObj) return OndestroyMainObj();
    if (nextTransformTime >= now()) return;
    nextTransformTime = inWholeSeconds(15, 19);
    ActiveMonster(!isactive);
}

void GrumboMonsterScript::ActiveMonster(bool activate) {
    // Flips when the change starts, so listeners hear of it before the new body shows.
    isactive = activate;
    OnGrumboWolf(activate);
    (activate ? GrumboObj : MonsterObj)->setActive(false);
    // The object is inactive between changes, so it is switched on before its animator plays.
    animObj->object().setActive(true);
    anim->play(activate ? "on" : "off");
}

void GrumboMonsterScript::reveal(Object* body, bool monster) {
    // A replaced model lasts to the end of its frame, and its change must not pass to the next character.
    if (!GrumboObj || GrumboObj->getInParents<CustomAbilityes>() != player) return;
    animObj->object().setActive(false);
    body->setActive(true);
    if (player) player->MonsterAnimator(monster);
}

void GrumboMonsterScript::OndestroyMainObj() {
    // Listeners such as the home camera were told that the monster is on, so they must hear that
    // it has ended.
    if (isactive) OnGrumboWolf(false);
    MonsterObj->destroy();
    animObj->object().destroy();
    object().destroy();
}

} // namespace toehold
