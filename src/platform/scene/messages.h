#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

namespace toehold {

/// The named messages that one component listens for. A name may have a handler for each type of argument.
class Messages {
public:
    /// A handler with no parameter takes the message whatever comes with it.
    template <class Owner, class Class, class Result>
    Messages& on(std::string_view name, Owner* owner, Result (Class::*handler)()) {
        return add(name, [=](const std::any&) {
            (owner->*handler)();
            return true;
        });
    }

    /// Takes the message only when its argument has exactly the parameter's type.
    template <class Owner, class Class, class Result, class Argument>
    Messages& on(std::string_view name, Owner* owner, Result (Class::*handler)(Argument)) {
        return add(name, [=](const std::any& argument) {
            const auto* value = std::any_cast<std::remove_cvref_t<Argument>>(&argument);
            if (value) (owner->*handler)(*value);
            return value != nullptr;
        });
    }

    /// Returns whether a handler took it.
    bool deliver(std::string_view name, const std::any& argument) const {
        for (const Entry& entry : entries_)
            if (entry.name == name && entry.handler(argument)) return true;
        return false;
    }

    bool has(std::string_view name) const {
        for (const Entry& entry : entries_)
            if (entry.name == name) return true;
        return false;
    }

private:
    struct Entry {
        std::string name;
        std::function<bool(const std::any&)> handler;
    };

    Messages& add(std::string_view name, std::function<bool(const std::any&)> handler) {
        entries_.push_back({std::string(name), std::move(handler)});
        return *this;
    }

    std::vector<Entry> entries_;
};

} // namespace toehold
