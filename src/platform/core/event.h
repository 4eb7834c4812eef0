#pragma once

#include "core/handle.h"

#include <functional>
#include <vector>

namespace toehold {

/// Calls its listeners in the order they subscribed. A subscription ends with its owner.
template <class... Args> class Event {
public:
    void subscribe(const Tracked* owner, std::function<void(Args...)> call) {
        std::erase_if(listeners_, [](const auto& listener) { return listener->lifetime.expired(); });
        listeners_.push_back(std::make_shared<Listener>(owner, owner->Tracked::lifetime(), std::move(call)));
    }

    template <class Owner, class Class, class... Params> void subscribe(Owner* owner, void (Class::*call)(Params...)) {
        subscribe(owner, [owner, call](Args... args) { (owner->*call)(args...); });
    }

    /// Ends every subscription of `owner`, even in the middle of a call.
    void unsubscribe(const Tracked* owner) {
        for (const auto& listener : listeners_)
            if (listener->owner == owner) listener->lifetime.reset();
    }

    void clear() {
        for (const auto& listener : listeners_) listener->lifetime.reset();
    }

    void operator()(Args... args) const {
        // A copy, because a listener may subscribe or destroy this very event.
        for (const auto& listener : std::vector(listeners_))
            if (!listener->lifetime.expired()) listener->call(args...);
    }

private:
    struct Listener {
        const Tracked* owner;
        std::weak_ptr<const void> lifetime;
        std::function<void(Args...)> call;

        Listener(const Tracked* owner, std::weak_ptr<const void> lifetime, std::function<void(Args...)> call)
            : owner(owner), lifetime(std::move(lifetime)), call(std::move(call)) {}
    };

    std::vector<std::shared_ptr<Listener>> listeners_;
};

} // namespace toehold
