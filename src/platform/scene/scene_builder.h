#pragma once

#include "scene/blueprint.h"
#include "scene/component.h"

namespace toehold {

/// Turns a blueprint into sleeping objects. It makes them all first and reads their fields afterwards, so that any
/// field can refer to any object. If it is dropped before it has finished, nothing of its work stays in the world.
class SceneBuilder {
public:
    explicit SceneBuilder(std::shared_ptr<const Blueprint> blueprint);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    /// Reads fields, and so loads assets, until that share (0..1) of the components is done.
    void advanceTo(float share);
    /// Does the rest and hands over the topmost objects, for the world to admit.
    std::vector<Object*> finish();

private:
    struct Pending {
        Component* component;
        const Blueprint::Part* part;
    };

    void build(const Blueprint& blueprint, Object& parent);
    static void configure(const Pending& pending);

    std::shared_ptr<const Blueprint> blueprint_;
    Handle<Object> top_; ///< holds the objects together while references are resolved
    std::vector<Pending> pending_;
    size_t configured_ = 0;
};

} // namespace toehold
