#pragma once

#include <algorithm>
#include <string_view>

namespace toehold {

constexpr const char* playerNameRule = "Usernames must be 3-15 characters";

/// Counts characters, not the bytes of their UTF-8.
inline bool isValidPlayerName(std::string_view name) {
    const auto length = std::ranges::count_if(name, [](char byte) { return (byte & 0xC0) != 0x80; });
    return length >= 3 && length <= 15;
}

} // namespace toehold
