#pragma once

#include "scene/world.h"

#include <unordered_map>

namespace toehold {

/// The running components of one type, for whoever works on them all. They join in `onEnable` and leave in
/// `onDisable`. The order is arbitrary, but the same in every run.
template <class T> class Roster final : public System {
public:
    static void join(T* member) {
        Roster& roster = world().system<Roster>();
        if (roster.places_.emplace(member, roster.members_.size()).second) roster.members_.push_back(member);
    }

    static void leave(T* member) {
        Roster& roster = world().system<Roster>();
        const auto entry = roster.places_.extract(member);
        if (!entry) return;
        T* last = roster.members_.back();
        roster.members_[entry.mapped()] = last;
        roster.members_.pop_back();
        if (last != member) roster.places_[last] = entry.mapped();
    }

    /// Copy the list before a loop that may switch members on or off.
    static const std::vector<T*>& all() { return world().system<Roster>().members_; }

private:
    std::vector<T*> members_;
    std::unordered_map<T*, size_t> places_;
};

} // namespace toehold
