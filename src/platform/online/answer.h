#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace toehold {

/// Why a request came to nothing.
struct RequestFailure : std::runtime_error {
    explicit RequestFailure(const std::string& reason, int status = 0) : std::runtime_error(reason), status(status) {}
    int status; ///< the HTTP status; 0 when no answer came
};

/// The value of a request that only succeeds or fails.
struct Done {};

/// A value, or the reason that there is none. Reading the value of a failed result throws that RequestFailure.
template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(const RequestFailure& failure) : error(failure.what()), status(failure.status) {}

    explicit operator bool() const { return value_.has_value(); }
    const T& operator*() const { return value_ ? *value_ : throw RequestFailure(error, status); }
    const T* operator->() const { return &**this; }

    std::string error;
    int status = 0;

private:
    std::optional<T> value_;
};

/// Keeps only whether it worked.
template <class T> Result<Done> succeeded(const Result<T>& result) {
    return result ? Result(Done{}) : RequestFailure(result.error, result.status);
}

/// A result that arrives later, always on the main thread. Copies share it, and dropping them cancels nothing.
///
/// A routine waits for one with `co_await`, and so does a function that itself returns an Answer; such a function
/// runs at once up to its first wait, and whatever it throws becomes its failure.
template <class T> class Answer {
public:
    Answer() = default;
    Answer(Result<T> result) { resolve(std::move(result)); }

    bool isReady() const { return state_->result.has_value(); }
    const Result<T>& result() const { return state_->result.value(); }

    void resolve(Result<T> result) const {
        const auto state = state_; // a waiter may drop the last copy
        state->result = std::move(result);
        for (const auto waiter : std::exchange(state->waiters, {})) waiter.resume();
    }

    struct promise_type {
        Answer answer = {};

        promise_type() {}
        Answer get_return_object() { return answer; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_value(Result<T> result) { answer.resolve(std::move(result)); }
        void unhandled_exception() {
            try {
                throw;
            } catch (const RequestFailure& failure) {
                answer.resolve(failure);
            } catch (const std::exception& error) {
                answer.resolve(RequestFailure(error.what()));
            }
        }
    };

    bool await_ready() const { return isReady(); }
    void await_suspend(std::coroutine_handle<> waiter) const { state_->waiters.push_back(waiter); }
    Result<T> await_resume() const { return result(); }

private:
    struct State {
        std::optional<Result<T>> result;
        std::vector<std::coroutine_handle<>> waiters;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace toehold
