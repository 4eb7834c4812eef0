#pragma once

#include <memory>
#include <string_view>

namespace toehold {

class Component;

using ComponentFactory = std::unique_ptr<Component> (*)();

bool registerComponent(std::string_view name, ComponentFactory factory);
/// Null for a name that no component has.
ComponentFactory findComponentFactory(std::string_view name);

} // namespace toehold

/// Lets scenes name a component. Put it in the component's source file, inside its namespace.
#define TOEHOLD_COMPONENT(Type)                                                                                        \
    [[maybe_unused]] static const bool registered##Type = ::toehold::registerComponent(                                \
        #Type, []() -> std::unique_ptr<::toehold::Component> { return std::make_unique<Type>(); })
