/*
 * Tells whether, and how long ago, a clip passed a mark.
 */
#include "character/controller/clip_marks.h"

#include "animation/animator.h"

namespace toehold::Pellor {

bool hasReached(const Animator& animator, std::string_view state, float mark) {
    const StateInfo current = animator.currentState();
    return !animator.inTransition() && current.isName(state) && current.normalizedTime >= mark;
}

float ClipClock::sinceMark(const StateInfo& clip, float mark) const {
    // For a 2 s clip begun 1.2 s ago, the mark 0.5 lies at 1 s, so this gives 0.2.
    return physicsNow() - start_ - mark * clip.length;
}

} // namespace toehold::Pellor
