#pragma once

#include <algorithm>
#include <deque>

namespace toehold::net {

/// The last few states of a remote object, in order of time.
template <class State> class Timeline {
public:
    /// The states on either side of a moment. Past either end of the line, both are the state at that end.
    struct Span {
        const State& from;
        const State& to;
        float seconds;  ///< between the two
        float fraction; ///< of the way from one to the other
    };

    bool empty() const { return entries_.empty(); }
    /// The newest state; there must be one.
    const State& latest() const { return entries_.back().state; }

    void add(double time, State state) {
        if (entries_.size() == capacity) entries_.pop_front();
        entries_.push_back({time, std::move(state)});
    }

    /// Forgets what lies further back.
    Span advanceTo(double time) {
        while (entries_.size() > 1 && entries_[1].time <= time) entries_.pop_front();
        const Entry& from = entries_.front();
        if (entries_.size() == 1 || time < from.time) return {from.state, from.state, 0, 0};
        const double seconds = entries_[1].time - from.time;
        return {from.state, entries_[1].state, float(seconds), float((time - from.time) / seconds)};
    }

private:
    static constexpr std::size_t capacity = 32;

    struct Entry {
        double time;
        State state;
    };

    std::deque<Entry> entries_;
};

} // namespace toehold::net
