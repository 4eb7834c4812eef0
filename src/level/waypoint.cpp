#include "level/waypoint.h"

namespace toehold {

TOEHOLD_COMPONENT(Waypoint);

} // namespace toehold
