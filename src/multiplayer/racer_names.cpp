#include "multiplayer/racer_names.h"

#include "multiplayer/winners.h"

#include <fmt/core.h>

namespace toehold {

namespace {

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

bool isHidden(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool separator = c == 0x2028 || c == 0x2029;
    const bool direction =
        c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || separator || direction;
}

/// The longest start of `text` within so many bytes that ends between characters.
std::string_view within(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && isContinuation(text[bytes])) --bytes;
    return text.substr(0, bytes);
}

} // namespace

bool isShowableName(std::string_view name) {
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length && at + i < name.size(); ++i)
            c = c << 6 | (static_cast<unsigned char>(name[at + i]) & 0x3F);
        if (isHidden(c)) return false;
        at += length;
    }
    return true;
}

std::string distinctName(const std::string& name, const std::function<bool(const std::string&)>& isHeld) {
    if (!isHeld(name)) return name;
    for (int number = 2;; ++number) {
        const std::string suffix = fmt::format(" ({})", number);
        std::string candidate = std::string(within(name, longestPlayerName - suffix.size())) + suffix;
        if (!isHeld(candidate)) return candidate;
    }
}

} // namespace toehold
