#pragma once

#include "scene/behaviour.h"

namespace toehold {

class AnimationEventTrigger;
class Animator;
class CustomAbilityes;

/// Turns a character into a monster every so often, and back.
class GrumboMonsterScript final : public Behaviour {
public:
    Handle<AnimationEventTrigger> animObj; ///< the effect; its animator has the states "on" and "off"
    Handle<Object> MonsterObj;
    Handle<Object> GrumboObj; ///< the usual body; it goes when the player's model is replaced

    void describe(Fields& f) override;

    void ActiveMonster(bool activate);

private:
    void onStart() override;
    void onFrame() override;

    void onAnimEndON() { reveal(MonsterObj, true); }
    void onanimEndOFF() { reveal(GrumboObj, false); }
    void reveal(Object* body, bool monster);
    void OndestroyMainObj();

    Handle<CustomAbilityes> player; ///< none on a podium
    Handle<Animator> anim;
    bool isactive = false; ///< the monster is shown, or on its way
    Event<bool> OnGrumboWolf;
    float nextTransformTime = 0; ///< game time
};

} // namespace toehold
