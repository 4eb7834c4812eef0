#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace toehold {

/// Whether a racer's name can be shown to the others as it is: it holds no control character (a NUL or a line break
/// among them), no line or paragraph separator and no mark that turns the direction of the text after it.
/// `name` is valid UTF-8.
bool isShowableName(std::string_view name);

/// `name` itself, unless another racer holds it; then with the first number after it that nobody holds, as in
/// "Pip (2)", shortened by whole characters to stay within the longest name.
std::string distinctName(const std::string& name, const std::function<bool(const std::string&)>& isHeld);

} // namespace toehold
