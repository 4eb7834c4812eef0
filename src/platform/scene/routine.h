#pragma once

#include "core/handle.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace toehold {

/// What a routine can `co_await`, beside another routine. It resumes in the first later frame in which `over` holds.
struct Wait {
    std::function<bool()> over;
    bool skipIfOver = false; ///< don't even wait for the next frame
};

inline Wait nextFrame() {
    return {[] { return true; }};
}
/// Game time, which follows the time scale.
Wait seconds(float duration);
Wait realSeconds(float duration);
/// Goes straight on when the condition holds already.
inline Wait until(std::function<bool()> condition) { return {std::move(condition), true}; }

/// Something whose result comes later, such as the answer to a request. `co_await` waits for it and yields the result.
template <class T>
concept Pending = requires(const T& pending) {
    pending.isReady();
    pending.result();
};

/// A sequence that spans frames. Its parameters outlive the caller, so take them by value.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait wait;
        Routine* inner = nullptr; ///< the routine that this one is waiting for
        std::exception_ptr error;
        const bool* stopped = nullptr; ///< of the routine that was started, which this one may be part of

        /// A stopped routine goes no further than its next wait, even one that is over already.
        bool halted() const { return stopped && *stopped; }

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Pause;
        struct Call;
        Pause await_transform(const Wait& next);
        Call await_transform(Routine&& routine);
        template <Pending T> auto await_transform(T pending);
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    /// Runs on, if what it waits for is over. Returns whether it has ended, and throws what it throws.
    bool advance();
    /// From now on it, and every routine that it waits for, halts at its next wait once `stopped` holds.
    void haltWhen(const bool* stopped) { frame_.promise().stopped = stopped; }

private:
    using Frame = std::coroutine_handle<promise_type>;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

struct Routine::promise_type::Pause : std::suspend_always {
    bool skip;
    bool await_ready() const { return skip; }
};

struct Routine::promise_type::Call {
    Routine routine;
    const promise_type& caller;

    bool await_ready() {
        if (caller.halted()) return false; // nor does the routine that it calls begin
        routine.haltWhen(caller.stopped);
        return routine.advance();
    }
    void await_suspend(Frame frame) { frame.promise().inner = &routine; }
    void await_resume() const {}
};

inline Routine::promise_type::Pause Routine::promise_type::await_transform(const Wait& next) {
    wait = next;
    return {{}, !halted() && wait.skipIfOver && wait.over()};
}

inline Routine::promise_type::Call Routine::promise_type::await_transform(Routine&& routine) {
    return {std::move(routine), *this};
}

template <Pending T> auto Routine::promise_type::await_transform(T pending) {
    struct Arrival : std::suspend_always {
        T pending;
        bool halted;
        bool await_ready() const { return !halted && pending.isReady(); }
        auto await_resume() const { return pending.result(); }
    };
    wait = until([pending] { return pending.isReady(); });
    return Arrival{{}, pending, halted()};
}

/// Names a routine that has been started. It is false once that has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// A routine that stops itself runs on only to its next wait.
    void stop() {
        if (const auto stopped = stopped_.lock()) *stopped = true;
    }
    explicit operator bool() const {
        const auto stopped = stopped_.lock();
        return stopped && !*stopped;
    }

private:
    friend class Routines;
    explicit RoutineHandle(std::weak_ptr<bool> stopped) : stopped_(std::move(stopped)) {}

    std::weak_ptr<bool> stopped_;
};

} // namespace toehold
