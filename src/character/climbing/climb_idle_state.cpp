#include "character/climbing/climb_idle_state.h"

#include "animation/animator.h"
#include "character/climbing/climb_state_context.h"

namespace toehold::Pellor::Climbing {

void ClimbIdleState::ClimbUp(ClimbStateContext& context) { context.SetState(context.ClimbUp); }
void ClimbIdleState::Drop(ClimbStateContext& context) { context.SetState(context.ClimbDrop); }
void ClimbIdleState::Jump(ClimbStateContext& context) { context.SetState(context.ClimbJump); }
void ClimbIdleState::CornerOut(ClimbStateContext& context) { context.SetState(context.CornerOut); }
void ClimbIdleState::CornerIn(ClimbStateContext& context) { context.SetState(context.CornerIn); }

void ClimbIdleState::EnterState(ClimbStateContext& context) {
    // A state that finds nothing to do comes straight back, and that must not disturb the animation.
    if (now() - _exitTime > 0.1f) context.animator->crossFade(climbIdleState, 0.15f);
}

void ClimbIdleState::ExitState(ClimbStateContext&) { _exitTime = now(); }

} // namespace toehold::Pellor::Climbing
