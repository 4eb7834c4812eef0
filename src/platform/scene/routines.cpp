/*
 * Advances each started routine at most once a frame. Ending or stopping only sets a flag; `sweep`
 * does the removing, so `step` can walk the list while routines run.
 */
#include "scene/routines.h"

#include "scene/world.h"

namespace toehold {
namespace {

Routine callLater(float delay, std::function<void()> call) {
    co_await seconds(delay);
    call();
}

} // namespace

RoutineHandle Routines::run(const Tracked& owner, Routine routine) {
    const auto entry = std::make_shared<Entry>(Entry{&owner, std::move(routine)});
    entry->routine.haltWhen(&entry->stopped);
    entries_.push_back(entry);
    advance(*entry);
    // Shares ownership with the entry but points at its flag, so the handle's weak pointer expires
    // when the entry is freed.
    return RoutineHandle(std::shared_ptr<bool>(entry, &entry->stopped));
}

RoutineHandle Routines::after(const Tracked& owner, float seconds, std::function<void()> call) {
    return run(owner, callLater(seconds, std::move(call)));
}

void Routines::stopAll(const Tracked& owner) {
    for (const auto& entry : entries_)
        if (entry->owner == &owner) entry->stopped = true;
}

void Routines::step() {
    // By index, since a routine may start others. Those already ran in `run`, so the frame check
    // skips them.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->lastFrame != world().clock().frame) advance(*entries_[i]);
}

void Routines::sweep() {
    std::erase_if(entries_, [](const auto& entry) { return entry->stopped || !entry->owner; });
}

void Routines::advance(Entry& entry) {
    if (entry.stopped || !entry.owner) return;
    entry.lastFrame = world().clock().frame;
    // Stays false if the routine throws, which therefore ends it.
    bool goesOn = false;
    world().guard(*entry.owner, [&] { goesOn = !entry.routine.advance(); });
    if (!goesOn) entry.stopped = true;
}

} // namespace toehold
