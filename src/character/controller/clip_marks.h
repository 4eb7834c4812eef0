#pragma once

#include <string_view>

#include "scene/world.h"

namespace toehold {
class Animator;
struct StateInfo;
} // namespace toehold

namespace toehold::Pellor {

/// Whether the animator plays `state` alone, at `mark` of its normalized time or later. Not the phase: a slow frame
/// could step over the mark, and leave it waiting for another lap.
bool hasReached(const Animator& animator, std::string_view state, float mark);

/// Times a move's clip in the physics' time, which is what carries the body, from the frame that plays it. A move that
/// should change at a mark of its clip only sees the mark in a frame past it, and makes up the difference.
class ClipClock {
public:
    void start() { start_ = physicsNow(); }
    /// Seconds since the clip passed `mark` of its normalized time; negative while the physics is still short of it.
    float sinceMark(const StateInfo& clip, float mark) const;

private:
    float start_ = 0; ///< of the physics
};

} // namespace toehold::Pellor
