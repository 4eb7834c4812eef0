#pragma once

namespace toehold::Pellor::Climbing {

struct ClimbStateContext;

/// What a hanging character is doing. The ability sends it events; those it doesn't override are ignored.
class ClimbStateBase {
public:
    virtual ~ClimbStateBase() = default;

    virtual void Idle(ClimbStateContext&) {}      ///< every frame in which a ledge is held
    virtual void ClimbUp(ClimbStateContext&) {}   ///< jump, with the stick centred or forward
    virtual void Drop(ClimbStateContext&) {}      ///< let go
    virtual void Jump(ClimbStateContext&) {}      ///< jump, with the stick off centre
    virtual void CornerOut(ClimbStateContext&) {} ///< the stick pushes at the ledge's end
    virtual void CornerIn(ClimbStateContext&) {}  ///< every frame, after `Idle`

    /// It may hand over to another state at once.
    virtual void EnterState(ClimbStateContext&) = 0;
    virtual void ExitState(ClimbStateContext&) = 0;

protected:
    static constexpr float fadeTime = 0.1f; ///< seconds into a move's animation
    static constexpr float freeHang = 0.6f; ///< the "HangWeight" beyond which the feet no longer help
};

} // namespace toehold::Pellor::Climbing
