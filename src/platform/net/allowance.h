#pragma once

#include <algorithm>
#include <chrono>

namespace toehold::net {

/// A token bucket. It fills by the wall clock, so a backlog that built up while we stalled is not taken for a flood.
class Allowance {
public:
    using Clock = std::chrono::steady_clock;

    Allowance(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), left_(burst) {}

    /// Takes one token, if there is one.
    bool spend() {
        if (left() < 1) return false;
        left_ -= 1;
        return true;
    }

    /// Tokens, by now.
    double left() {
        const auto now = Clock::now();
        left_ = std::min(burst_, left_ + perSecond_ * std::chrono::duration<double>(now - filled_).count());
        filled_ = now;
        return left_;
    }

    bool isFull() { return left() >= burst_; }

private:
    double perSecond_;
    double burst_;
    double left_;
    Clock::time_point filled_ = Clock::now();
};

} // namespace toehold::net
