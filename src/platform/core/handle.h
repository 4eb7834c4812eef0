#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace toehold {

/// The base of whatever a `Handle` can point to.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    /// Expires with this object.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

protected:
    /// Turns every handle null ahead of the destructor.
    void expire() { lifetime_.reset(); }

private:
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

/// Thrown when a null handle is followed. The frame loop logs it and carries on with the next component.
class NullHandle : public std::logic_error {
public:
    explicit NullHandle(const std::type_info& pointerType);
};

/// A weak pointer that turns null when its target is destroyed. `T` is a `Tracked` type or an interface of one.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    Handle(T* target) : target_(target) {
        if (!target) return;
        if constexpr (std::is_base_of_v<Tracked, T>) lifetime_ = target->Tracked::lifetime();
        else lifetime_ = dynamic_cast<const Tracked&>(*target).lifetime();
    }

    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Handle(const Handle<U>& other)
        : target_(other.get()), lifetime_(other.lifetime_) {}

    T* get() const { return lifetime_.expired() ? nullptr : target_; }
    operator T*() const { return get(); }

    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (lifetime_.expired()) throw NullHandle(typeid(T*));
        return target_;
    }

    /// Null when the target is not a `U`.
    template <class U> Handle<U> as() const { return dynamic_cast<U*>(get()); }

private:
    template <class> friend class Handle;

    T* target_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

} // namespace toehold
