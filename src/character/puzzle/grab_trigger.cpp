/*
 * Passes a character's grab on to the `DraggableObject` found among its parents, and switches the
 * reference collider on for the drag and off after it.
 */
#include "character/puzzle/grab_trigger.h"

namespace toehold::Pellor::Puzzle {

TOEHOLD_COMPONENT(GrabTrigger);

void GrabTrigger::describe(Fields& f) {
    f.required("targetCharacterTransform", targetCharacterTransform)("rightIK", rightIK)("leftIK", leftIK);
    f.required("characterRefCollider", characterRefCollider);
}

void GrabTrigger::onWake() {
    _block = object().getInParents<DraggableObject>();
    characterRefCollider->setEnabled(false);
}

void GrabTrigger::StartDrag() {
    SetPushState(true);
    characterRefCollider->setEnabled(true);
}

void GrabTrigger::StopDrag() {
    SetPushState(false);
    // This goes off at once, even if the block is still coming down.
    characterRefCollider->setEnabled(false);
}

} // namespace toehold::Pellor::Puzzle
