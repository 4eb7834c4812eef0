#pragma once

#include "core/document.h"
#include "core/transform.h"
#include "scene/component_registry.h"
#include "scene/layers.h"

namespace toehold {

/// An object as its files describe it, with templates expanded and formulas evaluated: ready to be built.
struct Blueprint {
    struct Part {
        std::string key; ///< the component's type, then "#" and a label if it has one
        ComponentFactory make = nullptr;
        std::shared_ptr<const Json> fields;
        std::string file; ///< where its fields were last set
    };

    std::string name, tag;
    Layer layer;
    bool active = true;
    Transform transform;
    std::vector<Part> parts;
    std::vector<Blueprint> children;

    /// A scene, as the children of an object that stands for it.
    static Blueprint ofScene(const Document& scene);
    /// One object, such as {"template": "kit/crate", "with": {"size": 2}}, as the only child of such a stand-in.
    static Blueprint ofObject(const Source& object);
};

} // namespace toehold
