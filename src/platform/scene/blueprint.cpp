/*
 * Expands the JSON description of a scene or of one object into a tree of Blueprints. For each
 * object the Expander lays down the template first, then the object's own fields, components and
 * children, and last its overrides, so that the later layer wins. A template goes through the same
 * apply on the same object, which lets templates build on one another. The object count and the
 * template depth run through one whole expansion.
 */
#include "scene/blueprint.h"

#include "core/parameters.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace toehold {
namespace {

struct TemplateFile {
    Document document;

    static TemplateFile load(const std::string& name) {
        return {Document::load(assetPath("templates/" + name + ".json"))};
    }
};

/// Records merge member by member; anything else is replaced.
void merge(Json& target, Json change) {
    // Laying {"a": {"x": 5}} over {"a": {"x": 1, "y": 2}} gives {"a": {"x": 5, "y": 2}}. Arrays
    // are replaced whole, and a member that is new starts as null and so takes the change as it
    // is.
    if (!target.is_object() || !change.is_object()) target = std::move(change);
    else
        for (auto& [name, value] : change.get_ref<Json::object_t&>()) merge(target[name], std::move(value));
}

// Searches level by level, so the nearest object of that name wins, and each section of a path may
// skip levels. It doesn't go back: "arm/hand" looks for a hand only beneath the first arm found.
Blueprint* findBeneath(Blueprint& scope, std::string_view path) {
    const size_t slash = path.find('/');
    std::vector<Blueprint*> queue{&scope};
    for (size_t i = 0; i < queue.size(); ++i)
        for (Blueprint& child : queue[i]->children) {
            if (child.name == path.substr(0, slash))
                return slash == path.npos ? &child : findBeneath(child, path.substr(slash + 1));
            queue.push_back(&child);
        }
    return nullptr;
}

class Expander {
public:
    /// Appends the objects of a list.
    void addAll(const Source& list, Blueprint& parent) {
        for (size_t i = 0; i < list.size(); ++i) add(list[i], parent);
    }

    void add(const Source& entry, Blueprint& parent) {
        forEachRound(entry, [&](const Source& round) {
            if (++objectCount_ > mostObjects) round.fail("there are too many objects");
            Fields fields(round);
            // The reference to the new child stays valid during apply, which adds to that child
            // and those beneath it but never to the parent's list.
            apply(fields, parent.children.emplace_back());
        });
    }

private:
    static constexpr int mostObjects = 200'000;
    static constexpr int deepestTemplate = 24;

    /// Lays a description over whatever the object has so far.
    void apply(Fields& f, Blueprint& object) {
        // The template has to be applied before any other field is read, or it would overwrite
        // what this object sets for itself.
        const std::optional<Source> original = f.take("template"), arguments = f.take("with");
        if (original) applyTemplate(*original, arguments, object);
        else if (arguments) arguments->fail("there is no template to give these to");

        f("name", object.name)("tag", object.tag)("layer", object.layer)("active", object.active);
        Transform& pose = object.transform;
        f("position", pose.position)("rotation", pose.rotation)("scale", pose.scale);
        if (const auto components = f.take("components"))
            components->forEachMember(
                [&](const std::string& key, const Source& fields) { setPart(object, key, fields); });
        if (const auto children = f.take("children")) addAll(*children, object);
        // Comes after the children, so that a path can reach those from the template as well as
        // those added just above. The change is a full description: it may bring components,
        // children or a template of its own.
        if (const auto overrides = f.take("overrides"))
            overrides->forEachMember([&](const std::string& path, const Source& change) {
                Blueprint* target = findBeneath(object, path);
                if (!target) change.fail("there is no such object");
                Fields fields(change);
                apply(fields, *target);
            });
        f.finish();
    }

    void applyTemplate(const Source& name, const std::optional<Source>& arguments, Blueprint& object) {
        // Counts templates that are open within one another, including those used by children; the
        // 25th level fails, which ends a cycle.
        if (++depth_ > deepestTemplate) name.fail("the template contains itself");
        const auto file = readAs<Asset<TemplateFile>>(name);
        if (!file) name.fail("expected the name of a template");
        const Source root = file->document.root();
        const std::optional<Source> declared = Fields(root).take("parameters");
        const Parameters bound = Parameters::bind(declared ? &*declared : nullptr, arguments ? &*arguments : nullptr);
        // The rounds would all be laid over the same object instead of making several.
        if (root.has("repeat")) root.fail("a template is one object: repeat its children, or its uses");

        forEachRound(root.with(bound), [&](const Source& round) {
            Fields fields(round);
            fields.take("parameters");
            apply(fields, object);
        });
        // "kit/crate" names the object "crate"; without a slash, rfind gives npos, and adding 1
        // wraps to 0, which keeps the whole text. A template built on another keeps the name it
        // got from there. A name given where the template is used is read later and replaces this
        // one.
        if (!root.has("name") && !root.has("template")) object.name = name.text().substr(name.text().rfind('/') + 1);
        --depth_;
    }

    static void setPart(Blueprint& object, const std::string& key, const Source& fields) {
        const auto part = std::ranges::find(object.parts, key, &Blueprint::Part::key);
        // Null removes a component that an earlier layer added, and does nothing if there is none.
        if (fields.isNull()) {
            if (part != object.parts.end()) object.parts.erase(part);
            return;
        }
        const std::string place = fields.place();
        const std::string file = place.substr(0, place.find(": "));
        Json values = fields.evaluated();
        if (part == object.parts.end()) {
            // Only the text before "#" picks the type, while the whole key identifies the part, so
            // "Light#left" and "Light#right" are two parts of one type.
            const ComponentFactory make = findComponentFactory(std::string_view(key).substr(0, key.find('#')));
            if (!make) fields.fail("there is no such component (on \"" + object.name + "\")");
            object.parts.push_back({key, make, std::make_shared<Json>(std::move(values)), file});
            return;
        }
        // Merges into a copy, because the fields are const and may be shared with copies of this
        // Blueprint.
        Json merged = *part->fields;
        merge(merged, std::move(values));
        *part = {key, part->make, std::make_shared<Json>(std::move(merged)), file};
    }

    int depth_ = 0;
    int objectCount_ = 0;
};

} // namespace

Blueprint Blueprint::ofScene(const Document& scene) {
    const Source root = scene.root();
    Fields fields(root);
    const std::optional<Source> declared = fields.take("parameters");
    // The result is dropped here; the list is read below, once the parameters are bound.
    fields.take("objects");
    fields.finish();

    const Parameters bound = Parameters::bind(declared ? &*declared : nullptr, nullptr);
    Blueprint top;
    Expander().addAll(root.with(bound).member("objects"), top);
    return top;
}

Blueprint Blueprint::ofObject(const Source& object) {
    Blueprint top;
    Expander().add(object, top);
    // A repeated entry may yield no object or several.
    if (top.children.size() != 1) object.fail("expected exactly one object");
    return top;
}

} // namespace toehold
