#pragma once

#include <string>

namespace toehold {

/// Whether this is a web address whose host is one of the video service's domains or lies under one.
/// Players often leave the "https://" out, and may.
bool isChannelLink(const std::string& link);

/// Opens the link in the browser if it is one: another player's profile can hold anything.
void openChannelLink(const std::string& link);

} // namespace toehold
