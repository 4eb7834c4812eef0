#pragma once

#include "core/handle.h"
#include "core/transform.h"
#include "scene/layers.h"

#include <any>
#include <vector>

namespace toehold {

class Component;
class World;

/// A named place in the scene that carries components and other objects. The `World` makes and owns them.
class Object final : public Tracked {
public:
    std::string name;
    std::string tag;

    ~Object() override;

    /// Rises in order of creation.
    std::uint64_t id() const { return id_; }
    /// The names from the scene's root down, joined by "/".
    std::string path() const;

    Layer layer() const { return layer_; }

    /// Its own switch.
    bool activeSelf() const { return activeSelf_; }
    /// Switched on, and so is every object above it.
    bool isActive() const { return active_; }
    void setActive(bool active);

    /// Removes it, with everything beneath it, at the end of the frame.
    void destroy();
    void destroyAfter(float seconds);
    /// Keeps it through scene changes. It moves to the scene's root.
    void surviveSceneChanges();

    // Hierarchy

    Handle<Object> parent() const { return parent_; }
    /// In order. Copy the list before a loop that adds or moves children.
    const std::vector<Object*>& children() const { return children_; }
    enum class Keep { WorldPose, LocalPose };
    /// Makes it the last child of `parent`, or a root when that is null.
    void setParent(Object* parent, Keep keep = Keep::WorldPose);
    /// Moves it to that place among its parent's children.
    void setSiblingIndex(size_t index);
    /// Whether it is `other` or lies beneath it.
    bool isWithin(const Object& other) const;
    /// The nearest object of that name beneath it, active or not. "A/B" finds A, and then B beneath that.
    Handle<Object> find(std::string_view path) const;

    // Pose

    const Transform& localTransform() const { return local_; }
    const Vec3& localPosition() const { return local_.position; }
    const Quat& localRotation() const { return local_.rotation; }
    const Vec3& localScale() const { return local_.scale; }
    void setLocalTransform(const Transform& transform);
    void setLocalPosition(const Vec3& position) { setLocalTransform({position, local_.rotation, local_.scale}); }
    void setLocalRotation(const Quat& rotation) { setLocalTransform({local_.position, rotation, local_.scale}); }
    void setLocalScale(const Vec3& scale) { setLocalTransform({local_.position, local_.rotation, scale}); }

    /// In the world.
    const Transform& transform() const { return global_; }
    Vec3 position() const { return global_.position; }
    Quat rotation() const { return global_.rotation; }
    Vec3 right() const { return rotation() * axis::right; }
    Vec3 up() const { return rotation() * axis::up; }
    Vec3 forward() const { return rotation() * axis::forward; }
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);
    void setPose(const Vec3& position, const Quat& rotation);

    // Components. `T` may be a base class or an interface.

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Adds a component, lets `configure` set its fields, and then wakes it if the object is active.
    template <class T, class Configure> Handle<T> add(Configure configure) {
        auto component = std::make_unique<T>();
        const Handle<T> handle = component.get();
        Component& added = attach(std::move(component));
        configure(*handle);
        refresh(added);
        return handle;
    }
    template <class T> Handle<T> add() {
        return add<T>([](T&) {});
    }

    template <class T> Handle<T> get() const {
        for (const auto& component : components_)
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        return {};
    }

    template <class T> std::vector<Handle<T>> getAll() const {
        std::vector<Handle<T>> matches;
        for (const auto& component : components_)
            if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        return matches;
    }

    /// On this object or the nearest above it.
    template <class T> Handle<T> getInParents() const {
        const Handle<T> own = get<T>();
        return own || !parent_ ? own : parent_->getInParents<T>();
    }

    /// On this object or beneath it, active or not, parents before their children.
    template <class T> std::vector<Handle<T>> getAllInChildren() const {
        std::vector<Handle<T>> matches;
        visit([&](const Object& object) {
            for (const Handle<T>& match : object.getAll<T>()) matches.push_back(match);
        });
        return matches;
    }

    template <class T> Handle<T> getInChildren() const {
        Handle<T> match = get<T>();
        for (size_t i = 0; !match && i < children_.size(); ++i) match = children_[i]->getInChildren<T>();
        return match;
    }

    /// Calls `visitor` for this object and everything beneath it, parents first.
    template <class Visitor> void visit(const Visitor& visitor) const {
        visitor(const_cast<Object&>(*this));
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(visitor);
    }

    /// Delivers a named message to every component here that listens for it. Returns whether any did.
    bool send(std::string_view message, const std::any& argument = {});

private:
    friend class World;
    friend class SceneBuilder;
    friend class Component;

    Object(std::string name, std::uint64_t id) : name(std::move(name)), id_(id) {}

    Component& attach(std::unique_ptr<Component> component);
    /// Brings one component, or all here and beneath, in line with the objects' switches.
    static void refresh(Component& component);
    void refreshComponents();
    void refreshActive();
    void refreshPose();

    std::uint64_t id_;
    Layer layer_;
    bool activeSelf_ = true;
    bool active_ = false;
    bool inWorld_ = false; ///< false while it is being loaded, and again once it is being destroyed
    bool survives_ = false;
    size_t slot_ = 0; ///< in the world's list
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform local_, global_;
};

} // namespace toehold
