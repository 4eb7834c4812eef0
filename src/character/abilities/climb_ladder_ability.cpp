/*
 * Takes the character up or down a ladder in stages. FoundLadder picks one in reach,
 * OnStartAbility starts a glide to the climbing line, Climb follows the stick, and PullUp leaves
 * the last stretch to root motion. _currentLadder is set during the search, before the ability
 * starts, and the later stages depend on it. OnStopAbility restores gravity and collision.
 */
#include "character/abilities/climb_ladder_ability.h"

#include "animation/animator.h"
#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(ClimbLadderAbility);

namespace {

constexpr float blockTime = 2;         // seconds for which a ladder that was let go of can't be caught
constexpr float slack = 0.15f;         // m, at either end
constexpr float mostFacingAway = 0.1f; // cosine

} // namespace

void ClimbLadderAbility::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("ladderMask", ladderMask).required("grabReference", grabReference)("overlapRange", overlapRange);
    f("climbLadderAnimState", climbLadderAnimState)("climbUpAnimState", climbUpAnimState);
    f("ladderAnimFloat", ladderAnimFloat)("rungsAnimFloat", rungsAnimFloat)("heightPerLap", heightPerLap);
    f("climbSpeed", climbSpeed)("charOffset", charOffset)("smoothnessTime", smoothnessTime);
}

// Writes _currentLadder while it searches and stops at the first ladder that fits. After a failed
// search the member may hold a rejected candidate, so only the return value tells of a catch.
bool ClimbLadderAbility::FoundLadder() {
    const Capsule reach = Capsule::sphere(grabReference->position(), overlapRange);
    return std::ranges::any_of(physics().overlap(reach, {ladderMask}), [&](const Handle<Collider>& near) {
        _currentLadder = near->get<Climbing::Ladder>();
        const bool blocked = _currentLadder == _blockedLadder && now() - _blockedTime < blockTime;
        return _currentLadder && !blocked && CanGrab(*_currentLadder);
    });
}

// Facing the rungs gives a cosine near -1; the limit of 0.1 still admits a character turned
// slightly past side-on. The whole capsule must fit between the ladder's ends, give or take the
// slack.
bool ClimbLadderAbility::CanGrab(const Climbing::Ladder& ladder) const {
    const float feet = object().position().y;
    return dot(object().forward(), ladder.PositionAndDirection().forward()) <= mostFacingAway &&
           feet >= ladder.BottomLimit() - slack && feet + _capsule->GetCapsuleHeight() <= ladder.TopLimit() + slack;
}

Vec3 ClimbLadderAbility::GetCharPosition() const {
    const Object& line = _currentLadder->PositionAndDirection();
    // Keeps the whole capsule on the ladder: with limits of 0 and 3 m and a height of 1.8, the
    // feet stay between 0 and 1.2. The upper bound wins if the ladder is shorter than the capsule.
    const float feet = std::min(std::max(object().position().y, _currentLadder->BottomLimit()),
                                _currentLadder->TopLimit() - _capsule->GetCapsuleHeight());
    return horizontal(line.position() + line.forward() * charOffset) + axis::up * feet;
}

void ClimbLadderAbility::OnStartAbility() {
    _animator->crossFade(climbLadderAnimState, 0.1f);
    _mover->DisableGravity();
    // The jump's speed would otherwise carry it off the climbing line for one step after the glide.
    _mover->SetVelocity(Vec3(0));
    glide_.start(object(), GetCharPosition(), GetCharRotation(), smoothnessTime);
    _stopDown = _stopUp = _climbingUp = false;
}

void ClimbLadderAbility::UpdateAbility() {
    if (!_currentLadder) return StopAbility();
    if (_climbingUp) {
        if (HasFinishedAnimation(climbUpAnimState)) StopAbility();
        return;
    }
    if (!glide_.isDone()) UpdatePositionOnLadder();
    else Climb();
    // 2 m above the bottom at 0.8 m per lap gives 2.5 laps.
    _animator->setFloat(rungsAnimFloat, (object().position().y - _currentLadder->BottomLimit()) / heightPerLap);
}

void ClimbLadderAbility::Climb() {
    float direction = _action->move.y;
    CheckVerticalLimits();
    // Must come before the direction is zeroed at the top, or the push upward would be lost.
    if (_stopUp && direction > 0 && _currentLadder->CanClimbTop()) return PullUp();
    if (direction < 0 ? _stopDown : _stopUp) direction = 0;

    _animator->setFloat(ladderAnimFloat, direction, 0.1f, deltaTime());
    _mover->Move(axis::up * direction * climbSpeed);

    if (_action->move.y < 0 && _mover->IsGrounded()) StopAbility();
    if (_action->drop) {
        StopAbility();
        // Only a drop blocks the ladder, which would otherwise still be in reach and be caught
        // again at once.
        _blockedLadder = _currentLadder;
        _blockedTime = now();
    }
}

// A stop sets when the limit is passed and clears only more than 0.15 m back inside, so it doesn't
// flicker at the end. Set at -0.01, it still holds at 0.1 and is gone at 0.2.
void ClimbLadderAbility::CheckVerticalLimits() {
    const float aboveBottom = object().position().y - _currentLadder->BottomLimit();
    const float belowTop = _currentLadder->TopLimit() - object().position().y - _capsule->GetCapsuleHeight();
    _stopDown = aboveBottom < 0 || (_stopDown && aboveBottom <= slack);
    _stopUp = belowTop < 0 || (_stopUp && belowTop <= slack);
}

void ClimbLadderAbility::PullUp() {
    _animator->crossFade(climbUpAnimState, 0.1f);
    _mover->ApplyRootMotion(Vec3(1), false);
    _capsule->DisableCollision();
    _climbingUp = true;
}

void ClimbLadderAbility::OnStopAbility() {
    SetPhysical(true);
    _mover->StopRootMotion();
}

} // namespace toehold::Pellor::Abilities
