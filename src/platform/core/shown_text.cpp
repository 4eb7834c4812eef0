/*
 * Walks UTF-8 text a character at a time to find the ones that can't stand in a line. A broken
 * byte reads as U+FFFD, which doesn't count as hidden, so malformed text alone is not refused.
 */
#include "core/shown_text.h"

#include <utf8.h>

namespace toehold {

char32_t nextCharacter(std::string_view text, std::size_t& at) {
    const char* const start = text.data() + at;
    // The decoder moves this copy, so `at` is still at the bad byte when it throws.
    const char* next = start;
    try {
        const auto character = static_cast<char32_t>(utf8::next(next, text.data() + text.size()));
        at += static_cast<std::size_t>(next - start);
        return character;
    } catch (const utf8::exception&) {
        ++at;
        return U'\uFFFD';
    }
}

bool isHiddenInALine(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool direction =
        c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    const bool separator = c == 0x2028 || c == 0x2029;
    return control || direction || separator;
}

bool showsInOneLine(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (isHiddenInALine(nextCharacter(text, at))) return false;
    return true;
}

} // namespace toehold
