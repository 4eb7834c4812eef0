/*
 * Registers the trigger and its fields; both handles are required because the accessors
 * dereference them unchecked.
 */
#include "character/climbing/wall_run_trigger.h"

namespace toehold::Pellor::Climbing {

TOEHOLD_COMPONENT(WallRunTrigger);

void WallRunTrigger::describe(Fields& f) {
    f.required("wallContact", wallContact).required("wallMovementDirection", wallMovementDirection);
    f("isRightMove", isRightMove);
}

} // namespace toehold::Pellor::Climbing
