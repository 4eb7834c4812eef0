#pragma once

#include "character/climbing/climb_drop_state.h"
#include "character/climbing/climb_idle_state.h"
#include "character/climbing/climb_jump_state.h"
#include "character/climbing/climb_up_state.h"
#include "character/climbing/corner_in_state.h"
#include "character/climbing/corner_out_state.h"

namespace toehold {
class Animator;
namespace Pellor::Abilities {
class ClimbAbility;
}
} // namespace toehold

namespace toehold::Pellor::Climbing {

class ClimbIK;

/// The states of a hang, and what they may know. It keeps its state from one climb to the next.
struct ClimbStateContext {
    ClimbIdleState Idle;
    ClimbUpState ClimbUp;
    ClimbJumpState ClimbJump;
    ClimbDropState ClimbDrop;
    CornerOutState CornerOut;
    CornerInState CornerIn;

    // Copied from the ability at the end of each frame that handled input, so a request and the state that answers it
    // agree on the stick.
    Abilities::ClimbAbility* climb = nullptr;
    Handle<ClimbIK> ik;
    Handle<Animator> animator;
    Handle<Object> transform;
    Handle<Object> grabReference;
    Handle<Collider> currentCollider;
    Hit horizontalHit;
    Hit topHit;
    Vec2 input{0}; ///< x to the character's right, y into the wall; of unit length or zero

    void describe(Fields& f);

    /// Null until the first climb.
    ClimbStateBase* CurrentClimbState() const { return current_; }
    /// Setting the current state leaves it and enters it again.
    void SetState(ClimbStateBase& newState);

    /// 0 with the feet on a wall, 1 hanging free.
    float hangWeight() const;
    Vec3 grabPosition() const { return grabReference->position(); }

private:
    ClimbStateBase* current_ = nullptr;
};

} // namespace toehold::Pellor::Climbing
