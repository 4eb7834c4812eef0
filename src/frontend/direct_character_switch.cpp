/*
 * Swaps the model under this object and fits the animator to it, one frame apart.
 */
#include "frontend/direct_character_switch.h"

#include "animation/animator.h"
#include "data/data.h"

namespace toehold {

TOEHOLD_COMPONENT(DirectCharacterSwitch);

void DirectCharacterSwitch::onWake() {
    anim = get<Animator>();
    data = DATA::Instance();
}

void DirectCharacterSwitch::LoadThisCharacter(int id) {
    // An earlier load may still be waiting for its next frame; unless stopped, it would rebind the
    // animator as well.
    c.stop();
    c = run(UpdateAnimator(id));
}

Routine DirectCharacterSwitch::UpdateAnimator(int id) {
    const DATA::_Character& character = data->characters.at(size_t(id));
    if (CurrentCharacter) CurrentCharacter->destroy();
    CurrentCharacter = world().spawn(character._obj, &object());
    anim->setAvatar(character._avatar);
    co_await nextFrame(); // by when the old model has gone
    anim->rebind();
}

} // namespace toehold
