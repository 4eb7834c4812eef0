#pragma once

#include <string>

namespace toehold {

/// Tells this machine from others without giving away anything about it.
std::string deviceIdentifier();

} // namespace toehold
