/*
 * Measures the first request in a connection's input without changing or copying it. frameOf()
 * finds the end of the head, readHead() gathers what the head says about the body, and the end
 * then follows from the given length or from frameChunks(). Nothing is kept between calls: each
 * starts again at the first byte, so the caller must pass the whole input so far. Sizes and
 * positions count from the front of that input, and maxSize bounds head and body together.
 */
#include "services/request_framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace toehold::services {

namespace {

using Kind = Framing::Kind;

constexpr std::string_view lineEnd = "\r\n";

bool isNamed(std::string_view name, std::string_view wanted) {
    // The parameters are unsigned because std::tolower is undefined for negative characters.
    return std::ranges::equal(name, wanted,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? "" : text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

/// A number that fills the whole text.
std::optional<std::size_t> numberIn(std::string_view text, int base) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    // from_chars stops at the first character that doesn't fit, so "12x", "+5" and, in base 16,
    // "0x10" are refused, as is a number too large for size_t.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

struct Head {
    int lengths = 0, encodings = 0;
    // Stays empty if the field was not a number; `lengths` still counts it, which tells a bad
    // length from an absent one.
    std::optional<std::size_t> length;
    bool chunked = false;
    const char* malformed = nullptr;
};

/// The fields of a head that ends in an empty line. Lines that don't end in CRLF are passed over, as the library does.
Head readHead(std::string_view head) {
    Head found;
    // Starts after the first newline, which skips the request line.
    for (std::size_t start = head.find('\n') + 1, end; (end = head.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        std::string_view line = head.substr(start, end + 1 - start);
        if (line == lineEnd) break;
        if (!line.ends_with(lineEnd)) continue;
        line.remove_suffix(lineEnd.size());
        const std::size_t colon = line.find(':');
        const std::string_view name = line.substr(0, colon);
        // Refuses "Content-Length : 5", which some readers take for a length and others don't, and
        // also folded lines, which begin with a space.
        if (colon == std::string_view::npos || name.empty() || name.find_first_of(" \t") != std::string_view::npos)
            return {.malformed = "a header's name is missing or holds a space"};
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (isNamed(name, "Content-Length")) {
            ++found.lengths;
            found.length = numberIn(value, 10);
        } else if (isNamed(name, "Transfer-Encoding")) {
            ++found.encodings;
            found.chunked = isNamed(value, "chunked");
        }
    }
    // Two lengths are refused even when they are equal.
    if (found.lengths > 1) found.malformed = "the request gives its length twice";
    else if (found.lengths > 0 && found.encodings > 0) found.malformed = "the request gives its length two ways";
    else if (found.encodings > 1 || (found.encodings > 0 && !found.chunked))
        found.malformed = "the only transfer coding taken is chunked";
    else if (found.lengths > 0 && !found.length) found.malformed = "the length is not a number";
    return found;
}

/// Where the chunks that start at `at`, and the trailer after them, end.
Framing frameChunks(std::string_view input, std::size_t at, std::size_t maxSize) {
    const Framing tooLarge{Kind::TooLarge, 0, "the request is too large"};
    const auto moreOrTooLarge = [&](std::size_t needed) {
        return needed > maxSize ? tooLarge : Framing{Kind::Incomplete, needed};
    };
    // After the head, "5\r\nhello\r\n0\r\n\r\n" moves `at` by 3, 5, 2, 3 and 2, so the request
    // ends 15 bytes on. The chunk of size 0 starts the trailer, whose lines are passed over up to
    // an empty one.
    for (bool trailer = false;;) {
        const std::size_t end = input.find(lineEnd, at);
        // No line end has come yet, so at least one more byte is needed.
        if (end == std::string_view::npos) return moreOrTooLarge(input.size() + 1);
        const std::string_view line = input.substr(at, end - at);
        at = end + lineEnd.size();
        if (at > maxSize) return tooLarge;
        if (trailer) {
            if (line.empty()) return {Kind::Whole, at};
            continue;
        }
        // Anything after a semicolon is a chunk extension and is ignored: "1a;x=1" means 26 bytes.
        const auto size = numberIn(trimmed(line.substr(0, line.find(';'))), 16);
        if (!size) return {Kind::Malformed, 0, "a chunk's size is not a number"};
        if (*size == 0) {
            trailer = true;
            continue;
        }
        // Checked before the addition, so that a huge size cannot wrap `at` around to a small one.
        if (*size > maxSize) return tooLarge;
        at += *size;
        if (at + lineEnd.size() > input.size()) return moreOrTooLarge(at + lineEnd.size());
        if (input.substr(at, lineEnd.size()) != lineEnd)
            return {Kind::Malformed, 0, "a chunk does not end where its size says"};
        at += lineEnd.size();
    }
}

} // namespace

Framing frameOf(std::string_view input, std::size_t maxSize) {
    const Framing tooLarge{Kind::TooLarge, 0, "the request is too large"};
    std::size_t headSize = input.find("\n\r\n");
    if (headSize == std::string_view::npos) return input.size() > maxSize ? tooLarge : Framing{};
    // The match begins at the newline that ends the last header line, so the head reaches three
    // bytes further.
    headSize += 3;
    if (headSize > maxSize) return tooLarge;

    const Head head = readHead(input.substr(0, headSize));
    if (head.malformed) return {Kind::Malformed, 0, head.malformed};
    if (head.chunked) return frameChunks(input, headSize, maxSize);
    const std::size_t body = head.length.value_or(0);
    // Subtracting avoids the overflow that headSize + body could have, and can't go below zero
    // after the check above. With maxSize 1000 and a head of 200, a body of 800 passes and 801
    // does not.
    if (body > maxSize - headSize) return tooLarge;
    return {input.size() < headSize + body ? Kind::Incomplete : Kind::Whole, headSize + body};
}

} // namespace toehold::services
