#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace toehold::net {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

/// Names one client of a server; the same on every peer.
struct Connection {
    static constexpr std::uint16_t none = 0xFFFF;
    std::uint16_t clientId = none;

    explicit operator bool() const { return clientId != none; }
    auto operator<=>(const Connection&) const = default;
};

/// Names one networked object; the same on every peer.
enum class ObjectId : std::uint16_t { None = 0 };

/// Thrown at the first byte that an honest peer would not have sent.
struct BadMessage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// FNV-1, folded to 16 bits. `name` is ASCII, so its bytes are its UTF-16 code units.
constexpr std::uint16_t stableKey(std::string_view name) {
    std::uint32_t hash = 0x811C9DC5;
    for (char unit : name) hash = (hash * 0x01000193) ^ static_cast<std::uint8_t>(unit);
    return static_cast<std::uint16_t>((hash >> 16) ^ (hash & 0xFFFF));
}

/// Appends values to a message. docs/race.md gives the bytes of each type.
class Writer {
public:
    template <class... Values> Writer& operator()(const Values&... values) {
        (write(values), ...);
        return *this;
    }

    const Bytes& bytes() const { return bytes_; }

private:
    void write(bool value) { bytes_.push_back(value ? 1 : 0); }
    void write(std::uint8_t value) { bytes_.push_back(value); }
    void write(std::uint16_t value);
    void write(int value);
    void write(float value);
    void write(const std::string& text);
    void write(const std::optional<std::string>& text);
    void write(const char*) = delete; // would be taken for a bool
    void write(Connection connection) { write(connection.clientId); }
    void write(ByteView raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void write(Enum value) { write(static_cast<std::underlying_type_t<Enum>>(value)); }

    Bytes bytes_;
};

/// Takes values off a message, and throws BadMessage if it is cut short or holds bad UTF-8 or a float that is not
/// finite.
class Reader {
public:
    explicit Reader(ByteView bytes) : rest_(bytes) {}

    template <class... Values> Reader& operator()(Values&... values) {
        (read(values), ...);
        return *this;
    }

    template <class Value> Value next() {
        Value value{};
        read(value);
        return value;
    }

    ByteView take(std::size_t count);
    ByteView rest() const { return rest_; }
    bool atEnd() const { return rest_.empty(); }
    void expectEnd() const;

private:
    void read(bool& value) { value = take(1)[0] == 1; }
    void read(std::uint8_t& value) { value = take(1)[0]; }
    void read(std::uint16_t& value);
    void read(int& value);
    void read(float& value);
    void read(std::string& text); ///< a null string reads as empty
    void read(std::optional<std::string>& text);
    void read(Connection& connection) { read(connection.clientId); }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void read(Enum& value) { value = static_cast<Enum>(next<std::underlying_type_t<Enum>>()); }

    ByteView rest_;
};

/// A value that can be broadcast: it has a name, from which its key is made, and lists its fields in wire order.
template <class T>
concept Broadcast = requires(T record, Reader& reader) {
    stableKey(T::wireName);
    record.fields(reader);
};

template <Broadcast T> inline constexpr std::uint16_t keyOf = stableKey(T::wireName);

template <Broadcast T> Bytes encode(T record) {
    Writer writer;
    record.fields(writer);
    return writer.bytes();
}

template <Broadcast T> T decode(Reader& reader) {
    T record;
    record.fields(reader);
    reader.expectEnd();
    return record;
}

} // namespace toehold::net
