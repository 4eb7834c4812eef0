/*
 * Maps component names to their factories, and refuses a name that is already registered.
 */
#include "scene/component_registry.h"

#include <map>
#include <stdexcept>
#include <string>

namespace toehold {
namespace {

std::map<std::string_view, ComponentFactory>& factories() {
    // Built on first use, because registrations run during static initialization, in no fixed
    // order across source files. Keys are views, so names must outlive the map.
    static std::map<std::string_view, ComponentFactory> byName;
    return byName;
}

} // namespace

bool registerComponent(std::string_view name, ComponentFactory factory) {
    if (!factories().emplace(name, factory).second)
        throw std::logic_error("two components are called " + std::string(name));
    return true;
}

ComponentFactory findComponentFactory(std::string_view name) {
    const auto found = factories().find(name);
    return found == factories().end() ? nullptr : found->second;
}

} // namespace toehold
