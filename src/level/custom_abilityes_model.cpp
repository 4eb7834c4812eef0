#include "animation/animator.h"
#include "character/controller/ability_scheduler.h"
#include "character/controller/abstract_ability.h"
#include "data/data.h"
#include "level/custom_abilityes.h"

// The player's model, and its monster form.
namespace toehold {

void CustomAbilityes::LoadThisCharacter(int id) {
    // A preview may be asked for a model before it has ever been shown.
    if (!anim) anim = get<Animator>();
    if (!data) data = DATA::Instance();
    if (id < 0 || id >= std::ssize(data->characters)) {
        log::warn("there is no character {}; showing character 0", id);
        id = 0;
    }
    const DATA::_Character& character = data->characters[static_cast<size_t>(id)];

    const Handle<Object> model = world().spawn(character._obj, &object());
    if (ismonsteranim) MonsterAnimator(false);
    if (CurrentCharacter) {
        CurrentCharacter->setParent(nullptr);
        CurrentCharacter->destroy();
    }
    anim->setAvatar(character._avatar);
    restartAnimator();
    CurrentCharacter = model;
}

Routine CustomAbilityes::AnimatorSwitchcoro(bool on) {
    if (!isinlobby) {
        // A new controller starts from its first state, which would strand an ability that waits for its clip.
        co_await until([this] {
            return !abilityScheduler || !abilityScheduler->enabled() ||
                   abilityScheduler->CurrentAbility() == defaultability;
        });
        anim->setController(on ? data->_monsteranimController : data->_normalanimController);
    }
    ismonsteranim = on;
    ChangeAnimatorAvatar(on);
}

void CustomAbilityes::ChangeAnimatorAvatar(bool on) {
    anim->setAvatar(on ? data->_monsteravatar : data->_normalavatar);
    restartAnimator();
}

void CustomAbilityes::restartAnimator() {
    anim->rebind();
    anim->advance(1); // so that it is never drawn in its rest pose
}

} // namespace toehold
