#pragma once

#include <string>

namespace toehold {

/// Shows a line over everything else for a few seconds.
void showToast(const std::string& text);

/// Stands in for a phone's share sheet: copies the text and its link to the clipboard, and says so.
void share(const std::string& text, const std::string& link);

} // namespace toehold
