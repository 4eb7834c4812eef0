/*
 * Registers the two route components, which carry no behaviour of their own.
 */
#include "level/waypoint.h"

namespace toehold {

TOEHOLD_COMPONENT(Waypoint);
TOEHOLD_COMPONENT(Fork);

} // namespace toehold
