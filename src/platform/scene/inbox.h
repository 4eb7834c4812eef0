#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace toehold {

/// The one door from other threads to the main thread.
class Inbox {
public:
    /// From any thread. The call runs on the main thread, early in a later frame, or never if the world has ended.
    void post(std::function<void()> call) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    std::vector<std::function<void()>> takeAll() {
        const std::lock_guard lock(mutex_);
        return std::exchange(calls_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> calls_;
};

} // namespace toehold
