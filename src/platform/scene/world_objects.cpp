/*
 * Creates, finds and destroys objects. A new object is allocated asleep, given its parent and set
 * up, and only then admitted, which puts it in the world and wakes it. Destruction is queued and
 * carried out by destroyDoomed(), except for a copy whose setup throws. objects_ owns every object
 * in no particular order, and each object's slot_ must equal its index there.
 */
#include "scene/behaviour.h"
#include "scene/scene_builder.h"
#include "scene/world.h"

#include <algorithm>

namespace toehold {

Object& World::allocate(std::string name, Object* parent) {
    Object& object = *objects_.emplace_back(new Object(std::move(name), ++lastObjectId_));
    object.slot_ = objects_.size() - 1;
    object.setParent(parent, Object::Keep::LocalPose);
    return object;
}

void World::admit(const std::vector<Object*>& roots) {
    for (Object* root : roots) {
        // All the trees join the world before any component is refreshed, so the first root's
        // components already find the later roots in place.
        root->visit([](Object& object) { object.inWorld_ = true; });
        root->refreshActive();
    }
    for (Object* root : roots) root->refreshComponents();
}

Handle<Object> World::create(std::string name, Object* parent) {
    Object& object = allocate(std::move(name), parent);
    admit({&object});
    return &object;
}

Handle<Object> World::spawn(const Template& original, Object* parent) {
    return spawn(original, parent, [](Object&) {});
}

Handle<Object> World::spawn(const Template& original, const Vec3& position, const Quat& rotation, Object* parent) {
    // The pose is set after the parent and before the copy wakes.
    return spawn(original, parent, [&](Object& copy) { copy.setPose(position, rotation); });
}

Handle<Object> World::spawn(const Template& original, Object* parent, const std::function<void(Object&)>& configure) {
    SceneBuilder builder(original.blueprint());
    Object* copy = builder.finish().front();
    copy->setParent(parent, Object::Keep::LocalPose);
    try {
        configure(*copy);
    } catch (...) {
        // The copy was never admitted, so roots() wouldn't list it and nothing else would clear it
        // away.
        destroyNow(*copy);
        throw;
    }
    admit({copy});
    return copy;
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> found;
    for (const auto& object : objects_)
        if (!object->parent_ && object->inWorld_) found.push_back(object.get());
    // Removal shuffles objects_, but ids rise with age, so sorting by them restores the order of
    // creation.
    std::ranges::sort(found, {}, &Object::id);
    return found;
}

Handle<Object> World::find(std::string_view path) const {
    Object top("", 0);
    top.children_ = roots();
    return top.find(path);
}

std::vector<Handle<Object>> World::findAllTagged(std::string_view tag) const {
    std::vector<Handle<Object>> matches;
    for (const Object* root : roots())
        root->visit([&](Object& object) {
            if (object.isActive() && object.tag == tag) matches.push_back(&object);
        });
    return matches;
}

Handle<Object> World::findTagged(std::string_view tag) const {
    const std::vector<Handle<Object>> matches = findAllTagged(tag);
    return matches.empty() ? Handle<Object>() : matches.front();
}

void World::destroyScene() {
    // In rounds, because what ends may let go of a child or spawn something, and that belongs to this scene too.
    do {
        destroyDoomed();
        for (Object* root : roots())
            if (!root->survives_) root->destroy();
    } while (!doomedObjects_.empty());
}

void World::destroyDoomed() {
    // What is destroyed may destroy more.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        // Each list is taken out whole, so a callback can queue more without disturbing the loop.
        // A handle is null by its turn if the target has already gone, as when it was queued twice
        // or went with its parent.
        for (const Handle<Component>& component : std::exchange(doomedComponents_, {}))
            if (component) destroyNow(*component);
        for (const Handle<Object>& object : std::exchange(doomedObjects_, {}))
            if (object) destroyNow(*object);
        std::erase(behaviours_, nullptr);
    }
}

void World::destroyNow(Component& component) {
    component.setEnabled(false);
    if (component.awake_) guard(component, [&] { component.onDestroy(); });
    // Expires before the erase below frees it.
    component.expire();
    std::erase_if(component.object().components_, [&](const auto& owned) { return owned.get() == &component; });
}

void World::destroyNow(Object& object) {
    // Switched off as a whole first, before any component gets onDestroy.
    object.inWorld_ = false;
    object.refreshActive();
    object.refreshComponents();

    // Each hears of its end while all the others are still whole, and may yet move a child to safety.
    std::vector<Object*> family;
    object.visit([&](Object& member) { family.push_back(&member); });
    // Membership is checked before each component, because an onDestroy may have moved this member
    // out of the tree. Clearing awake_ ahead of the call keeps a component from hearing of its end
    // twice.
    for (Object* member : family)
        for (size_t i = 0; i < member->components_.size() && member->isWithin(object); ++i)
            if (Component& component = *member->components_[i]; std::exchange(component.awake_, false))
                guard(component, [&] { component.onDestroy(); });

    if (object.parent_) std::erase(object.parent_->children_, &object);
    // Gathered afresh, since the callbacks may have changed the tree. Everything left in it
    // expires before anything is freed.
    family.clear();
    object.visit([&](Object& member) {
        family.push_back(&member);
        member.expire();
        for (const auto& component : member.components_) component->expire();
    });
    for (Object* member : family) {
        const size_t slot = member->slot_;
        // The last object fills the gap, so removal needn't shift the rest: ids 1, 2, 3 without 1
        // become 3, 2, and object 3 gets slot 0.
        std::swap(objects_[slot], objects_.back());
        objects_[slot]->slot_ = slot;
        objects_.pop_back();
    }
}

} // namespace toehold
