/*
 * Words the error for following a null `Handle`, naming its pointer type.
 */
#include "core/handle.h"

#include "core/type_name.h"

namespace toehold {

NullHandle::NullHandle(const std::type_info& pointerType)
    : std::logic_error("used a " + typeName(pointerType) + " that is missing or destroyed") {}

} // namespace toehold
