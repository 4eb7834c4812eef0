/*
 * Pins the byte format of network values by comparing exact bytes, so a changed format fails here.
 * One helper writes a value, reads the same bytes back and requires that none are left over. The
 * other takes bytes that are no valid value of a type and requires the reader to throw.
 */
#include "net/wire.h"

#include <gtest/gtest.h>

#include <limits>

namespace toehold::net {
namespace {

template <class T> void expectEncoding(const T& value, const Bytes& bytes) {
    EXPECT_EQ(Writer()(value).bytes(), bytes);
    Reader reader(bytes);
    EXPECT_TRUE(reader.next<T>() == value) << testing::PrintToString(bytes);
    EXPECT_TRUE(reader.atEnd());
}

template <class T> void expectRefused(const Bytes& bytes) {
    EXPECT_THROW(Reader(bytes).next<T>(), BadMessage) << testing::PrintToString(bytes);
}

TEST(Wire, WholeNumbersAreZigZagInSevenBitGroups) {
    const std::pair<int, Bytes> cases[] = {
        {0, {0x00}},
        {-1, {0x01}},
        {1, {0x02}},
        {63, {0x7E}},
        {64, {0x80, 0x01}},
        {-65, {0x81, 0x01}},
        {std::numeric_limits<int>::max(), {0xFE, 0xFF, 0xFF, 0xFF, 0x0F}},
        {std::numeric_limits<int>::min(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
    };
    for (const auto& [value, bytes] : cases) expectEncoding(value, bytes);
}

TEST(Wire, StringsCountBytesAndTellNullFromEmpty) {
    using Text = std::optional<std::string>;
    expectEncoding(Text("ab"), {0x04, 0x61, 0x62});
    expectEncoding(Text("é"), {0x04, 0xC3, 0xA9});
    expectEncoding(Text(""), {0x00});
    expectEncoding(Text(), {0x01});
    // The length prefix is a zigzag number too: 64 letters give 128, which takes the two bytes
    // 0x80 0x01 ahead of the text.
    Bytes long64(66, 'x');
    long64[0] = 0x80;
    long64[1] = 0x01;
    expectEncoding(std::string(64, 'x'), long64);
}

TEST(Wire, FixedWidthValuesAreLittleEndian) {
    expectEncoding(true, {1});
    expectEncoding(false, {0});
    EXPECT_FALSE(Reader(Bytes{2}).next<bool>());
    expectEncoding(2.7f, {0xCD, 0xCC, 0x2C, 0x40});
    expectEncoding(Connection{0x0102}, {0x02, 0x01});
    expectEncoding(Connection{}, {0xFF, 0xFF});
}

TEST(Wire, RefusesWhatNoWriterMakes) {
    expectRefused<int>({0x80});
    // Four groups of seven bits leave room for four more in an int; 0x1F brings five.
    expectRefused<int>({0xFF, 0xFF, 0xFF, 0xFF, 0x1F});
    expectRefused<std::string>({0x06, 'a', 'b'});
    // A length of -2. Only -1, the byte 0x01, stands for null.
    expectRefused<std::string>({0x03});
    expectRefused<std::string>({0xFE, 0xFF, 0xFF, 0xFF, 0x0F});
    expectRefused<std::string>({0x04, 0xC3, 0x28});
    expectRefused<std::string>({0x06, 0xED, 0xA0, 0x80}); // half a surrogate pair
    // A NaN, and below it minus infinity.
    expectRefused<float>({0x00, 0x00, 0xC0, 0x7F});
    expectRefused<float>({0x00, 0x00, 0x80, 0xFF});
}

} // namespace
} // namespace toehold::net
