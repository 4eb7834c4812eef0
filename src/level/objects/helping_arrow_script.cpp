/*
 * Turns a label toward the camera in each frame and destroys its own object once the player is
 * nearer than DisableDistance; at 0 it stays.
 */
#include "level/objects/helping_arrow_script.h"

namespace toehold {

TOEHOLD_COMPONENT(HelpingArrowScript);

void HelpingArrowScript::describe(Fields& f) {
    f.required("player", player).required("playercam", playercam).required("textobj", textobj);
    f("DisableDistance", DisableDistance);
}

void HelpingArrowScript::onFrame() {
    textobj->setRotation(lookRotation(playercam->position() - textobj->position()));
    if (distance(object().position(), player->position()) < DisableDistance) DisableThis();
}

} // namespace toehold
