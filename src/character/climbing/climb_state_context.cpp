/*
 * Switches a hang between its states and reads from the animator how freely it hangs.
 */
#include "character/climbing/climb_state_context.h"

#include "animation/animator.h"

namespace toehold::Pellor::Climbing {

void ClimbStateContext::describe(Fields& f) {
    f("Idle", Idle)("ClimbUp", ClimbUp)("ClimbJump", ClimbJump)("ClimbDrop", ClimbDrop);
    f("CornerOut", CornerOut)("CornerIn", CornerIn);
}

void ClimbStateContext::SetState(ClimbStateBase& newState) {
    if (current_) current_->ExitState(*this);
    // Set before entering, because EnterState may call `SetState` itself, and that nested call
    // must leave the new state.
    current_ = &newState;
    newState.EnterState(*this);
}

float ClimbStateContext::hangWeight() const { return animator->getFloat("HangWeight"); }

} // namespace toehold::Pellor::Climbing
