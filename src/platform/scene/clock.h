#pragma once

#include <cstdint>

namespace toehold {

/// The world's time, in seconds. Only the frame loop advances it, so a run repeats exactly.
struct Clock {
    static constexpr float longestFrame = 0.1f; ///< a longer hitch slows the game down instead of skipping ahead

    float timeScale = 1;
    float physicsStep = 0.02f;
    int frameRateLimit = 60; ///< frames a second; whoever drives the world honours it

    std::uint64_t frame = 0;
    double time = 0; ///< game time: it follows the time scale
    double realTime = 0;
    float delta = 0; ///< game time of this frame, or of the physics step while one runs
    float realDelta = 0;
    float stepFraction = 0; ///< how far this frame lies past the last physics step, in steps
};

} // namespace toehold
