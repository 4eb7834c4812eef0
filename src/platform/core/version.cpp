/*
 * Hands out the version that the build defines as TOEHOLD_VERSION.
 */
#include "core/version.h"

namespace toehold {

const char* gameVersion() { return TOEHOLD_VERSION; }

} // namespace toehold
