#pragma once

#include <algorithm>

namespace toehold::net {

/// Comes due at a steady average rate, whatever the frame rate, without making up for long stalls.
class Pacer {
public:
    explicit Pacer(double interval) : interval_(interval) {}

    bool isDue(double now) {
        if (now < next_) return false;
        next_ = std::max(next_ + interval_, now);
        return true;
    }

private:
    double interval_;
    double next_ = 0;
};

} // namespace toehold::net
