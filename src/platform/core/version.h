#pragma once

namespace toehold {

/// As in "1.0.0"; set in the top CMakeLists.txt.
const char* gameVersion();

} // namespace toehold
