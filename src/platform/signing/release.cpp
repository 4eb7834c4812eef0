/*
 * Parses version numbers strictly and builds the text that a release's signature covers.
 */
#include "signing/release.h"

#include <fmt/format.h>

#include <charconv>

namespace toehold {

std::optional<Version> parseVersion(std::string_view text) {
    Version version{};
    const char* next = text.data();
    const char* const end = next + text.size();
    for (unsigned& number : version) {
        if (&number != &version.front() && (next == end || *next++ != '.')) return std::nullopt;
        // Signs, spaces, missing digits and numbers too large for unsigned all fail here.
        const auto [rest, error] = std::from_chars(next, end, number);
        if (error != std::errc()) return std::nullopt;
        next = rest;
    }
    // Anything left over fails, so "1.2.0-beta" is refused.
    return next == end ? std::optional(version) : std::nullopt;
}

std::string Release::statement() const { return fmt::format("toehold release\n{}\n{}\n{}", version, size, digest); }

} // namespace toehold
