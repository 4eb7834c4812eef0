/*
 * Registers the ladder and its fields; the three handles are required because the accessors
 * dereference them unchecked.
 */
#include "character/climbing/ladder.h"

namespace toehold::Pellor::Climbing {

TOEHOLD_COMPONENT(Ladder);

void Ladder::describe(Fields& f) {
    f.required("climbDirection", climbDirection).required("topLimit", topLimit).required("bottomLimit", bottomLimit);
    f("canClimbOnTop", canClimbOnTop);
}

} // namespace toehold::Pellor::Climbing
