/*
 * Picks a way off the held ledge and times it. EnterState collects candidate places, behind the
 * climber for a jump back and otherwise ahead and to the sides, and the chosen one becomes a timed
 * move. With none, the character leaps off the wall or hops freely to the side. `_hasJump`,
 * `_startTime` and `_targetDuration` together say through `hasLasted` whether a move is still
 * running, and the events wait for that. A jump back has a wind-up, so its movement starts in a
 * routine once the clip has come far enough.
 */
#include "character/climbing/climb_jump_state.h"

#include "animation/animator.h"
#include "character/climbing/climb_ability.h"
#include "character/climbing/climb_ik.h"
#include "character/climbing/ledge.h"

namespace toehold::Pellor::Climbing {

void ClimbJumpState::describe(Fields& f) {
    f("hopRightState", hopRightState)("hopLeftState", hopLeftState)("hopUpState", hopUpState);
    f("hopDropState", hopDropState)("jumpBackState", jumpBackState)("horizontalHopDuration", horizontalHopDuration);
    f("HopUpDuration", HopUpDuration)("HopDropDuration", HopDropDuration)("jumpBackSpeed", jumpBackSpeed);
    f("moveCurve", moveCurve)("handZOffset", handZOffset)("jumpObstacleMask", jumpObstacleMask);
    f("iterations", iterations)("capsuleCastRadius", capsuleCastRadius)("maxForwardDistance", maxForwardDistance);
    f("maxHeight", maxHeight)("minHeight", minHeight)("minJumpDistance", minJumpDistance);
    f("maxJumpDistance", maxJumpDistance)("maxJumpBackDistance", maxJumpBackDistance);
    f("maxHangHeightJump", maxHangHeightJump)("debugColor", debugColor);
}

void ClimbJumpState::Idle(ClimbStateContext& context) {
    // Without a jump `hasLasted` is true at once, so a failed entry doesn't linger here.
    if (hasLasted(_targetDuration)) context.SetState(context.Idle);
}

void ClimbJumpState::ClimbUp(ClimbStateContext& context) {
    if (hasLasted(horizontalHopDuration)) context.SetState(context.ClimbUp);
}

void ClimbJumpState::Jump(ClimbStateContext& context) {
    // Enters again without `SetState`, so ExitState doesn't run between two chained jumps. The
    // longer wait here means that EnterState's own test passes too.
    if (hasLasted(_targetDuration + 0.1f)) EnterState(context);
}

void ClimbJumpState::EnterState(ClimbStateContext& context) {
    _jumpBack = false;
    if (!hasLasted(_targetDuration)) return;

    // The stick is of unit length, so -0.85 accepts about 32° either side of straight back. The
    // feet must also be on a wall to push off from.
    _jumpBack = context.input.y < -0.85f && context.hangWeight() < freeHang;
    if (_jumpBack) {
        CastLedgesBack(context);
        CheckBackLedgesAvailable(context);
    } else {
        CastLedgesForward(context);
        CastLedgesHorizontal(context);
    }

    _hasJump = FoundBestLedge(context);
    if (_hasJump) hopToLedge(context);
    else if (_jumpBack) leapOff(context);
    else hopFreely(context);
}

void ClimbJumpState::ExitState(ClimbStateContext& context) {
    // Clearing `_hasJump` makes `hasLasted` true, so the next entry isn't held up by the old
    // move's clock.
    _hasJump = _jumpBack = false;
    _availablePoints.clear();
    context.ik->putHandsOnLedge();
}

void ClimbJumpState::hopToLedge(ClimbStateContext& context) {
    Abilities::ClimbAbility& climb = *context.climb;
    // Comes first because it sets `_targetDuration`, which the calls below take.
    SetAnimation(context);
    climb.ResetIK(_targetDuration);
    if (_jumpBack) {
        climb.DisableTransformUpdate();
        // The character stays at the wall for now; the routine starts the tween at 0.62 of the
        // clip.
        jumpBackWait_ = climb.run(WaitJumpBackAnimation(0.62f, context));
        return;
    }
    climb.TweenToPose(_targetPos, _targetRot, _targetDuration, best().verticalHit.collider);
    climb.ResetClimbVars();
    _startTime = now();
}

void ClimbJumpState::hopFreely(ClimbStateContext& context) {
    constexpr float sidewaysSpeed = 6, upwardSpeed = 4; // m/s
    Abilities::ClimbAbility& climb = *context.climb;
    const Handle<Ledge> ledge = climb.CurrentCollider() ? climb.CurrentCollider()->get<Ledge>() : nullptr;
    // Needs a marker that allows it and a clearly sideways stick: (0.28, 0.96) is refused and goes
    // back to idle.
    if (!ledge || !ledge->CanFreelyJump() || std::abs(context.input.x) <= 0.4f) return context.SetState(context.Idle);

    context.animator->crossFade("Climb.Hop Side", fadeTime);
    context.animator->setBool("Mirror", context.input.x < 0);
    climb.FinishAfterAnimation("Climb.Hop Side", 0.4f);
    climb.DisableTransformUpdate();
    climb.BlockCurrentLedge();
    const Vec3 side = context.transform->right() * glm::sign(context.input.x);
    // `sign` drops the stick's strength, so -0.5 and -1 both give 6 m/s to the left.
    climb.SetVelocity(side * sidewaysSpeed + axis::up * upwardSpeed, false);
    // The search found nothing, but a move is running all the same; without this `hasLasted` would
    // call it over at once.
    _hasJump = true;
    _startTime = now();
    _targetDuration = horizontalHopDuration;
}

void ClimbJumpState::leapOff(ClimbStateContext& context) {
    context.animator->crossFade(jumpBackState, fadeTime);
    context.climb->FinishAfterAnimation(jumpBackState, 0.9f);
    context.climb->DisableTransformUpdate();
    _hasJump = true;
    _jumpBackDirection = -context.transform->forward();
    jumpBackWait_ = context.climb->run(WaitJumpBackAnimation(0.6f, context));
}

void ClimbJumpState::SetAnimation(ClimbStateContext& context) {
    // A unit vector, so the 0.3 below compares direction, not distance. A target 0.5 m right and 1
    // m up gives 0.45 and hops right; 0.2 m right and 1 m up gives 0.2 and hops up.
    const Vec3 way = normalized(_targetPos - context.transform->position());
    const float sideways = dot(way, context.transform->right());
    const auto play = [&](const std::string& state, float duration) {
        context.animator->crossFade(state, fadeTime);
        _targetDuration = duration;
    };

    if (_jumpBack) {
        play(jumpBackState, windUpLimit);
        context.animator->setBool("Mirror", sideways < 0);
    } else if (sideways > 0.3f) {
        play(hopRightState, horizontalHopDuration);
        SetRightHandIK(context);
    } else if (sideways < -0.3f) {
        play(hopLeftState, horizontalHopDuration);
        SetLefttHandIK(context);
    } else if (way.y > 0) {
        play(hopUpState, HopUpDuration);
    } else {
        play(hopDropState, HopDropDuration);
        SetLefttHandIK(context);
    }
}

Vec3 ClimbJumpState::leadingHandTarget() const {
    return best().verticalHit.point + best().horizontalHit.normal * handZOffset;
}

void ClimbJumpState::SetRightHandIK(ClimbStateContext& context) {
    context.ik->SetRightHandJumpEffector(leadingHandTarget());
}

void ClimbJumpState::SetLefttHandIK(ClimbStateContext& context) {
    context.ik->SetLeftHandJumpEffector(leadingHandTarget());
}

Routine ClimbJumpState::WaitJumpBackAnimation(float targetNormalizedtime, ClimbStateContext& context) {
    // In the frame that the mark is reached: the climb ends on a later one, and must not end before the leap.
    while (!hasReached(*context.animator, jumpBackState, targetNormalizedtime)) {
        // Moves the start along with the wind-up, so that the duration counts from take-off.
        _startTime = now();
        co_await nextFrame();
    }

    Abilities::ClimbAbility& climb = *context.climb;
    // No point means no ledge to fly to, so this is the leap off the wall.
    if (_availablePoints.empty()) {
        _targetDuration = 2;
        context.transform->setRotation(lookRotation(_jumpBackDirection));
        // Seen in the first frame past the mark, when it should have leapt at the mark. The clip runs in the frames'
        // time, so the physics may not have reached the mark yet, and then the leap is early.
        climb.SetVelocity(_jumpBackDirection * jumpBackSpeed + axis::up * 3.0f, true,
                          climb.sinceMark(targetNormalizedtime));
    } else {
        // Measured at take-off, from where the character is by then: 3 m at 10 m/s takes 0.3 s.
        _targetDuration = distance(context.transform->position(), _targetPos) / jumpBackSpeed;
        climb.TweenToPose(_targetPos, _targetRot, _targetDuration, moveCurve, best().verticalHit.collider);
        climb.ResetClimbVars();
        climb.EnableTransformUpdate();
    }
    _startTime = now();
}

} // namespace toehold::Pellor::Climbing
