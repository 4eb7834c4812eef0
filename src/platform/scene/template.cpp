/*
 * Resolves a template, given by name or described in place, to a shared Blueprint: a name goes
 * through loadAsset and ExpandedTemplate, a record straight to Blueprint::ofObject.
 */
#include "scene/template.h"

#include "core/handle.h"
#include "scene/blueprint.h"

#include <nlohmann/json.hpp>

namespace toehold {
namespace {

struct ExpandedTemplate {
    Blueprint blueprint;

    static ExpandedTemplate load(const std::string& name) {
        // The name is wrapped as a description that merely uses it, so "kit/crate" is read as
        // {"template": "kit/crate"}.
        const Json use = {{"template", name}};
        return {Blueprint::ofObject(Source(use, "template " + name))};
    }
};

} // namespace

Template Template::named(const std::string& name) {
    const Asset<ExpandedTemplate> expanded = loadAsset<ExpandedTemplate>(name);
    Template result;
    result.name_ = name;
    // Points at the blueprint inside the asset but shares ownership of the whole asset, which
    // therefore lives as long as the template does.
    result.blueprint_ = {expanded, &expanded->blueprint};
    return result;
}

Template Template::parse(std::string_view json) { return readAs<Template>(Document::parse(json, "object").root()); }

const std::shared_ptr<const Blueprint>& Template::blueprint() const {
    if (!blueprint_) throw NullHandle(typeid(Template));
    return blueprint_;
}

void read(const Source& source, Template& value) {
    // Null leaves the template empty.
    value = {};
    if (source.isRecord()) value.blueprint_ = std::make_shared<Blueprint>(Blueprint::ofObject(source));
    if (source.isRecord() || source.isNull()) return;

    const std::string name = source.text();
    try {
        value = Template::named(name);
    } catch (const ContentError& error) {
        source.fail(error.what());
    }
}

} // namespace toehold
