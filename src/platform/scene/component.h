#pragma once

#include "core/event.h"
#include "core/fields.h"
#include "scene/component_registry.h"
#include "scene/messages.h"
#include "scene/object.h"
#include "scene/references.h"

namespace toehold {

/// One aspect of an object. Plain data, such as a collider or a renderer, derives from this and costs nothing in a
/// frame; rules that run derive from `Behaviour`.
class Component : public Tracked {
public:
    ~Component() override;

    /// Lists the fields that a scene may set.
    virtual void describe(Fields&) {}
    /// Lists the named messages that it takes: `m.on("OnJump", this, &Controller::OnJump)`.
    virtual void listen(Messages&) {}

    Object& object() const { return *object_; }
    /// A component of the same object.
    template <class T> Handle<T> get() const { return object_->get<T>(); }

    /// Its own switch.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on an active object.
    bool isRunning() const { return running_; }

    /// Removes this component, but not its object, at the end of the frame.
    void destroy();

protected:
    /// Once, when its object is first active. Every reference in its scene has been resolved.
    virtual void onWake() {}
    /// Whenever it starts and stops running.
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// At the end of the frame in which it is destroyed, if it ever woke.
    virtual void onDestroy() {}
    /// While running, at once: its object, or one above, has been given a new pose. It must not move anything.
    virtual void onMoved() {}

private:
    friend class Object;
    friend class World;
    friend class SceneBuilder;
    friend Component* detail::resolveComponent(const Source&, const std::type_info&, bool (*)(Component&));
    friend void read(const Source&, Event<>&);

    /// Wakes, enables or disables it, as its own switch and its object's demand.
    void refresh();
    /// Lets `Behaviour` join the frame loop without taking `onWake` from its subclasses.
    virtual void enlist() {}
    const Messages& messages();
    bool receive(std::string_view message, const std::any& argument);

    Object* object_ = nullptr;
    std::string label_; ///< tells two of a kind apart in a scene file
    std::unique_ptr<Messages> messages_;
    bool enabled_ = true;
    bool awake_ = false;
    bool waking_ = false; ///< within `onWake`, which has to end before `onEnable` begins
    bool running_ = false;
};

} // namespace toehold
