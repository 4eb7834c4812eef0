/*
 * Demangles a type's name, or keeps the raw one if that fails, and cuts off a pointer mark and the
 * namespaces.
 */
#include "core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace toehold {

std::string typeName(const std::type_info& type) {
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string name = readable ? readable : type.name();
    std::free(readable);
    if (name.ends_with('*')) name.pop_back();
    // Searching back from the first angle bracket keeps a namespace inside template arguments from
    // being taken for the type's own.
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == name.npos ? name : name.substr(scope + 2);
}

} // namespace toehold
