#pragma once

#include <functional>
#include <string>

namespace toehold {

/// `name` itself, unless another racer holds it; then with the first number after it that nobody holds, as in
/// "Pip (2)", shortened by whole characters to stay within the longest name.
std::string distinctName(const std::string& name, const std::function<bool(const std::string&)>& isHeld);

} // namespace toehold
