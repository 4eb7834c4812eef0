/*
 * Finds a free name by adding a number to a taken one, cutting the name between UTF-8 characters
 * so that the two together stay within the byte limit.
 */
#include "multiplayer/racer_names.h"

#include "multiplayer/winners.h"

#include <fmt/core.h>

#include <string_view>

namespace toehold {

namespace {

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

/// The longest start of `text` within so many bytes that ends between characters.
std::string_view within(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && isContinuation(text[bytes])) --bytes;
    return text.substr(0, bytes);
}

} // namespace

std::string distinctName(const std::string& name, const std::function<bool(const std::string&)>& isHeld) {
    if (!isHeld(name)) return name;
    for (int number = 2;; ++number) {
        const std::string suffix = fmt::format(" ({})", number);
        // The suffix " (2)" takes 4 bytes, so at most 56 of the 60 are left for the name.
        std::string candidate = std::string(within(name, longestPlayerName - suffix.size())) + suffix;
        if (!isHeld(candidate)) return candidate;
    }
}

} // namespace toehold
