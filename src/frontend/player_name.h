#pragma once

#include "core/shown_text.h"

#include <algorithm>
#include <string_view>

namespace toehold {

constexpr const char* playerNameRule = "Usernames must be 3-15 characters";

/// Counts characters, not the bytes of their UTF-8. A name holds nothing that the services or the match server
/// would refuse to show to the other players.
inline bool isValidPlayerName(std::string_view name) {
    const auto length = std::ranges::count_if(name, [](char byte) { return (byte & 0xC0) != 0x80; });
    return length >= 3 && length <= 15 && showsInOneLine(name);
}

} // namespace toehold
