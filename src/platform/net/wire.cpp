/*
 * Turns values into the bytes of a message and back. Each `read` mirrors the `write` of its type,
 * low bytes first, and strings are a length followed by their bytes. All reading goes through
 * `take`, which moves along the message, so fields must be read in the order they were written.
 * Malformed input ends in BadMessage.
 */
#include "net/wire.h"

#include <bit>
#include <cmath>
#include <utf8.h>

namespace toehold::net {

namespace {
// Stands in the place of a length, so that an absent string differs from an empty one, whose
// length is 0.
constexpr int nullString = -1;
constexpr std::uint8_t moreBytes = 0x80;
} // namespace

void Writer::write(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Writer::write(int value) {
    // Zigzag puts the sign in the lowest bit, so small negative numbers stay short too: 0, -1, 1
    // become 0, 1, 2. Seven bits go in each byte, lowest first: 300 becomes 600 and is written as
    // D8 04.
    auto zigzag = (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
    for (; zigzag >= moreBytes; zigzag >>= 7) bytes_.push_back(static_cast<std::uint8_t>(zigzag | moreBytes));
    bytes_.push_back(static_cast<std::uint8_t>(zigzag));
}

void Writer::write(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    write(static_cast<std::uint16_t>(bits));
    write(static_cast<std::uint16_t>(bits >> 16));
}

void Writer::write(const std::string& text) {
    write(static_cast<int>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void Writer::write(const std::optional<std::string>& text) {
    if (text) write(*text);
    else write(nullString);
}

ByteView Reader::take(std::size_t count) {
    // Also stops a negative length that was cast to `std::size_t`, as it turns into a huge count.
    // The view returned points into the message and doesn't outlive its bytes.
    if (count > rest_.size()) throw BadMessage("the message is cut short");
    const ByteView taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
}

void Reader::expectEnd() const {
    if (!atEnd()) throw BadMessage("the message is too long");
}

void Reader::read(std::uint16_t& value) {
    const ByteView bytes = take(2);
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void Reader::read(int& value) {
    std::uint32_t zigzag = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = take(1)[0];
        // The fifth byte has room for only the top four bits. The check also refuses a
        // continuation bit there, so the loop ends after five bytes at most.
        if (shift == 28 && byte > 0x0F) throw BadMessage("a whole number has more than 32 bits");
        zigzag |= static_cast<std::uint32_t>(byte & ~moreBytes) << shift;
        if (!(byte & moreBytes)) break;
    }
    // Undoes the zigzag: an odd value flips all bits after the shift, so 3 gives 1 and then -2,
    // while 600 gives 300.
    value = static_cast<int>((zigzag >> 1) ^ (0 - (zigzag & 1)));
}

void Reader::read(float& value) {
    // Two statements fix the order of the reads, low half first as written.
    const std::uint32_t low = next<std::uint16_t>();
    const std::uint32_t high = next<std::uint16_t>();
    value = std::bit_cast<float>(low | high << 16);
    if (!std::isfinite(value)) throw BadMessage("a number is not finite");
}

// An absent string is read as an empty one here.
void Reader::read(std::string& text) { text = next<std::optional<std::string>>().value_or(""); }

void Reader::read(std::optional<std::string>& text) {
    const int length = next<int>();
    if (length == nullString) return text.reset();
    if (length < 0) throw BadMessage("a string has a negative length");
    const ByteView bytes = take(static_cast<std::size_t>(length));
    if (!utf8::is_valid(bytes.begin(), bytes.end())) throw BadMessage("a string is not UTF-8");
    text.emplace(bytes.begin(), bytes.end());
}

} // namespace toehold::net
