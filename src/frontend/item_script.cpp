/*
 * Shows one shop tile: its background follows the character's level, and its size follows whether
 * the character is in the preview.
 */
#include "frontend/item_script.h"

#include "data/data.h"
#include "data/sound_manager.h"
#include "ui/button.h"
#include "ui/image.h"

namespace toehold {

TOEHOLD_COMPONENT(ItemScript);

void ItemScript::describe(Fields& f) {
    f("btn", btn)("icon", icon)("lockobj", lockobj)("selectedobj", selectedobj);
    f("rare", rare)("epic", epic)("mythic", mythic)("backgroundimg", backgroundimg);
}

void ItemScript::OnSelect(bool previewed) {
    t.kill();
    t = tweenScale(*this, backgroundimg->object(), Vec3(previewed ? 1.25f : 1), 0.2f)
            .ease(previewed ? Ease::OutBack : Ease::Linear);
    // A preview change reaches every tile, so only the raised one clicks.
    if (previewed) SoundManager::instance->PlayThisClip(SoundManager::Click);
}

void ItemScript::SetSkinLevel(SkinLevel level) {
    // Any level other than RARE or EPIC gets the mythic background.
    backgroundimg->picture = level == SkinLevel::RARE ? rare : level == SkinLevel::EPIC ? epic : mythic;
}

} // namespace toehold
