#pragma once

#include "scene/routine.h"

#include <cstdint>
#include <vector>

namespace toehold {

/// Steps the routines of a world. Each has an owner, and ends with it.
class Routines {
public:
    RoutineHandle run(const Tracked& owner, Routine routine);
    RoutineHandle after(const Tracked& owner, float seconds, std::function<void()> call);
    void stopAll(const Tracked& owner);

    /// Resumes those whose wait is over, in the order in which they were started.
    void step();
    /// Frees those that have ended, were stopped or have lost their owner.
    void sweep();

private:
    struct Entry {
        Handle<const Tracked> owner;
        Routine routine;
        std::uint64_t lastFrame = 0; ///< in which it ran: a routine never resumes within the frame of its wait
        bool stopped = false;
    };

    static void advance(Entry& entry);

    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace toehold
