/*
 * Turns requests made during a hang into changes of state, and remembers when it was last left, so
 * that a move that comes straight back doesn't restart the hanging clip.
 */
#pragma once

#include "character/climbing/climb_state_base.h"
#include "core/fields.h"

namespace toehold::Pellor::Climbing {

/// Hanging or shimmying, and ready for any other move.
class ClimbIdleState final : public ClimbStateBase {
public:
    std::string climbIdleState = "Climb.Brace Idle";

    void describe(Fields& f) { f("climbIdleState", climbIdleState); }

    void ClimbUp(ClimbStateContext& context) override;
    void Drop(ClimbStateContext& context) override;
    void Jump(ClimbStateContext& context) override;
    void CornerOut(ClimbStateContext& context) override;
    void CornerIn(ClimbStateContext& context) override;
    void EnterState(ClimbStateContext& context) override;
    void ExitState(ClimbStateContext&) override;

private:
    // Set on leaving and compared on entry: a return within 0.1 s skips the cross-fade.
    float _exitTime = 0;
};

} // namespace toehold::Pellor::Climbing
