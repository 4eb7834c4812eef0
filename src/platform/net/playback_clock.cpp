/*
 * Unwraps millisecond stamps into a growing time, counted from the first state received, and
 * steers the shown moment to stay `delay` behind it.
 */
#include "net/playback_clock.h"

#include <algorithm>
#include <cmath>

namespace toehold::net {

namespace {
constexpr double catchUpRate = 2;    // share of the error made good per second
constexpr double fastestDrift = 0.3; // share of normal speed
constexpr double hopelessError = 1;  // seconds; beyond this, jump
} // namespace

std::uint16_t PlaybackClock::stamp(double seconds) { return static_cast<std::uint16_t>(std::llround(seconds * 1000)); }

std::optional<double> PlaybackClock::receive(std::uint16_t stamp) {
    if (newestStamp_) {
        // The signed difference survives the wrap: from 65530 to 20 is 26 ms ahead, while a
        // repeated stamp gives 0 and is refused.
        const auto ahead = static_cast<std::int16_t>(stamp - *newestStamp_);
        if (ahead <= 0) return std::nullopt;
        newest_ += ahead / 1000.0;
    }
    newestStamp_ = stamp;
    sinceNewest_ = 0;
    if (newest_ - delay - now_ > hopelessError) now_ = newest_ - delay;
    return newest_;
}

void PlaybackClock::advance(double seconds) {
    const double error = newest_ + sinceNewest_ - delay - now_;
    sinceNewest_ += seconds;
    // An error of 0.1 seconds gives speed 1.2; from 0.15 on it stays at 1.3.
    const double speed = 1 + std::clamp(error * catchUpRate, -fastestDrift, fastestDrift);
    now_ = std::min(now_ + seconds * speed, newest_);
}

} // namespace toehold::net
