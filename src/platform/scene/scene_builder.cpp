/*
 * Builds a blueprint in two passes: the constructor allocates every object and attaches its
 * components, then `advanceTo` reads their fields in that same order. Everything hangs beneath
 * `top_` until `finish` lets the roots go, so dropping the builder early destroys it all.
 */
#include "scene/scene_builder.h"

#include "scene/world.h"

namespace toehold {

SceneBuilder::SceneBuilder(std::shared_ptr<const Blueprint> blueprint)
    : blueprint_(std::move(blueprint)), top_(&world().allocate("", nullptr)) {
    for (const Blueprint& child : blueprint_->children) build(child, *top_);
}

SceneBuilder::~SceneBuilder() {
    if (top_) world().destroyNow(*top_);
}

void SceneBuilder::build(const Blueprint& blueprint, Object& parent) {
    Object& object = world().allocate(blueprint.name, &parent);
    object.tag = blueprint.tag;
    object.layer_ = blueprint.layer;
    object.activeSelf_ = blueprint.active;
    object.setLocalTransform(blueprint.transform);
    for (const Blueprint::Part& part : blueprint.parts) {
        Component& component = object.attach(part.make());
        if (const size_t mark = part.key.find('#'); mark != part.key.npos) component.label_ = part.key.substr(mark + 1);
        // Points into the blueprint, which `blueprint_` keeps alive.
        pending_.push_back({&component, &part});
    }
    for (const Blueprint& child : blueprint.children) build(child, object);
}

void SceneBuilder::configure(const Pending& pending) {
    Object& owner = pending.component->object();
    // `top_` has an empty name, so a path reads "/Hut/Door"; `substr(1)` drops the slash.
    const std::string place = pending.part->file + ": " + owner.path().substr(1) + ": " + pending.part->key;
    Fields fields(Source(*pending.part->fields, place, nullptr, &owner));
    fields("enabled", pending.component->enabled_);
    pending.component->describe(fields);
    fields.finish();
}

void SceneBuilder::advanceTo(float share) {
    // Rounds down: a share of 0.25 of 10 components configures 2.
    const auto goal = static_cast<size_t>(static_cast<double>(pending_.size()) * clamp01(share));
    while (configured_ < goal) configure(pending_[configured_++]);
}

std::vector<Object*> SceneBuilder::finish() {
    advanceTo(1);
    // Emptying the list detaches the roots from `top_`, which the destructor still destroys.
    const std::vector<Object*> roots = std::exchange(top_->children_, {});
    for (Object* root : roots) root->parent_ = nullptr;
    return roots;
}

} // namespace toehold
