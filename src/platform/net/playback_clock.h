#pragma once

#include <cstdint>
#include <optional>

namespace toehold::net {

/// The moment, on its sender's clock, at which a remote object is shown. It trails the newest state far enough that
/// there is nearly always a later one to move towards, and keeps that distance by running a little fast or slow.
class PlaybackClock {
public:
    static constexpr double delay = 0.15; ///< seconds; three states, so that one can be lost and the next late

    /// A sender's time as it travels: milliseconds, wrapping every minute or so.
    static std::uint16_t stamp(double seconds);

    /// Returns the state's time in seconds, or nothing if a later state has already come.
    std::optional<double> receive(std::uint16_t stamp);
    void advance(double seconds);
    double now() const { return now_; }

private:
    std::optional<std::uint16_t> newestStamp_;
    double newest_ = 0;
    double sinceNewest_ = 0;
    double now_ = -delay;
};

} // namespace toehold::net
