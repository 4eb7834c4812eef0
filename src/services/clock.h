#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace toehold::services {

/// Tells the milliseconds since 1970. Instances that share a database must agree on it to within a few seconds.
using Clock = std::function<std::int64_t()>;

constexpr std::int64_t inMilliseconds(std::chrono::milliseconds duration) { return duration.count(); }

inline Clock systemClock(std::chrono::seconds offset = {}) {
    return [offset] {
        const auto now = std::chrono::system_clock::now().time_since_epoch() + offset;
        return inMilliseconds(std::chrono::floor<std::chrono::milliseconds>(now));
    };
}

} // namespace toehold::services
