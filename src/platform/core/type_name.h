#pragma once

#include <string>
#include <typeinfo>

namespace toehold {

/// A type's name without its namespaces or pointer mark, for messages.
std::string typeName(const std::type_info& type);

} // namespace toehold
