/*
 * Keeps each object's cached world pose and effective active flag in step with the chain of
 * parents above it. A setter changes the local value and then pushes the result down the whole
 * subtree at once, so reading a pose or flag costs nothing. Parents are worked out before their
 * children, because each child reads its parent's cached value.
 */
#include "scene/object.h"

#include "scene/component.h"
#include "scene/world.h"

#include <algorithm>

namespace toehold {

Object::~Object() = default;

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name : name; }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
    refreshComponents();
}

void Object::refreshActive() {
    // An object outside the world counts as inactive whatever its switches say, so what hangs
    // beneath it stays inactive too.
    active_ = inWorld_ && activeSelf_ && (!parent_ || parent_->active_);
    for (Object* child : children_) child->refreshActive();
}

void Object::refresh(Component& component) { component.refresh(); }

void Object::refreshComponents() {
    // Gathered first, because a component that wakes may rearrange the hierarchy.
    std::vector<Component*> affected;
    visit([&](Object& object) {
        for (const auto& component : object.components_) affected.push_back(component.get());
    });
    for (Component* component : affected) component->refresh();
}

void Object::destroy() { world().destroyAtEndOfFrame(*this); }

void Object::destroyAfter(float seconds) {
    // The object itself owns the routine, and a routine whose owner is gone is not resumed, so
    // `this` still exists when the call runs.
    world().routines().after(*this, seconds, [this] { destroy(); });
}

void Object::surviveSceneChanges() {
    setParent(nullptr);
    survives_ = true;
}

void Object::setParent(Object* parent, Keep keep) {
    if (parent == parent_) return;
    // Checked before anything changes, so a throw leaves the tree as it was. `isWithin` counts the
    // object itself, so making it its own parent throws too.
    if (parent && parent->isWithin(*this)) throw std::logic_error(path() + " can't be put beneath itself");
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    // `global_` still holds the pose from before the move, so this must come before `refreshPose`.
    // Under an unturned, unscaled parent at x = 10, an object at x = 12 gets the local x = 2.
    if (keep == Keep::WorldPose) local_ = parent_ ? global_.relativeTo(parent_->global_) : global_;
    refreshPose();

    const bool wasActive = active_;
    refreshActive();
    // A move between two active parents leaves the components alone.
    if (active_ != wasActive) refreshComponents();
}

void Object::setSiblingIndex(size_t index) {
    if (!parent_) return;
    std::vector<Object*>& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal: for A, B, C, moving A to 5 leaves two siblings, so A goes to 2,
    // the end.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

bool Object::isWithin(const Object& other) const { return this == &other || (parent_ && parent_->isWithin(other)); }

Handle<Object> Object::find(std::string_view path) const {
    const size_t slash = path.find('/');
    std::vector<Object*> queue = children_;
    // Breadth first, by index because the queue grows inside the loop. The first match for the
    // leading name is final: if it has no match for the rest of the path, no other object of that
    // name is tried.
    for (size_t i = 0; i < queue.size(); ++i) {
        Object* object = queue[i];
        if (object->name == path.substr(0, slash))
            return slash == path.npos ? Handle(object) : object->find(path.substr(slash + 1));
        queue.insert(queue.end(), object->children_.begin(), object->children_.end());
    }
    return {};
}

void Object::setLocalTransform(const Transform& transform) {
    local_ = transform;
    refreshPose();
}

void Object::setPosition(const Vec3& position) {
    setLocalPosition(parent_ ? parent_->global_.unapply(position) : position);
}

void Object::setRotation(const Quat& rotation) {
    // The conjugate is the inverse only for a unit quaternion; normalizing keeps the stored
    // rotation one.
    setLocalRotation(glm::normalize(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation));
}

void Object::setPose(const Vec3& position, const Quat& rotation) {
    Transform pose{position, glm::normalize(rotation)};
    if (parent_) pose = pose.relativeTo(parent_->global_);
    setLocalTransform({pose.position, pose.rotation, local_.scale});
}

void Object::refreshPose() {
    global_ = parent_ ? parent_->global_ * local_ : local_;
    for (Object* child : children_) child->refreshPose();
    // Comes after the children, so that a component told of the move finds everything beneath its
    // object already in place.
    for (const auto& component : components_)
        if (component->isRunning()) component->onMoved();
}

Component& Object::attach(std::unique_ptr<Component> component) {
    // Doesn't wake the component: `add` does that after configuring it, while `SceneBuilder`
    // leaves it asleep.
    component->object_ = this;
    return *components_.emplace_back(std::move(component));
}

bool Object::send(std::string_view message, const std::any& argument) {
    bool heard = false;
    // `|=` doesn't short-circuit, so later components still get the message after one has heard
    // it.
    for (size_t i = 0; i < components_.size(); ++i) heard |= components_[i]->receive(message, argument);
    return heard;
}

} // namespace toehold
