#pragma once

#include "core/assets.h"
#include "core/color.h"
#include "core/curve.h"
#include "core/math.h"
#include "core/source.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace toehold {

class Fields;

/// A type that lists its fields in `void describe(Fields&)`.
template <class T>
concept Record = requires(T& record, Fields& fields) {
    record.describe(fields);
};

/// An enumeration whose values count from 0, with `enumNames` beside it:
/// `constexpr auto enumNames(Side) { return std::array{"Right", "Left"}; }`
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
    enumNames(value);
};

// One overload of `read` for each type that a field can have. Add another beside a type to make it a field.
void read(const Source& source, bool& value);
void read(const Source& source, int& value);
void read(const Source& source, unsigned& value);
void read(const Source& source, float& value);
void read(const Source& source, double& value);
void read(const Source& source, std::string& value);
void read(const Source& source, Vec2& value);  ///< [x, y], or one number for both
void read(const Source& source, Vec3& value);  ///< [x, y, z], or one number for all
void read(const Source& source, Vec4& value);  ///< [x, y, z, w], or one number for all
void read(const Source& source, Quat& value);  ///< Euler angles [pitch, yaw, roll], or one number for the yaw
void read(const Source& source, Color& value); ///< as `Color::parse` takes it, or [r, g, b] or [r, g, b, a]
void read(const Source& source, Curve& value); ///< "linear", "smooth", or keys [time, value] or [time, value, slope]
template <Record T> void read(const Source& source, T& record);
template <NamedEnum T> void read(const Source& source, T& value);
template <class T> void read(const Source& source, Asset<T>& asset); ///< by name; null for none
template <class T> void read(const Source& source, std::optional<T>& value);
template <class T> void read(const Source& source, std::vector<T>& list);
template <class T, size_t N> void read(const Source& source, std::array<T, N>& list);
template <class T, class Less> void read(const Source& source, std::map<std::string, T, Less>& map);

template <class T> T readAs(const Source& source) {
    T value{};
    read(source, value);
    return value;
}

/// Fills a record. A field that the file leaves out keeps its default, and a name that no field has is an error.
class Fields {
public:
    explicit Fields(Source source) : source_(std::move(source)) {}

    template <class T> Fields& operator()(std::string_view name, T& field) {
        if (const std::optional<Source> value = take(name)) read(*value, field);
        return *this;
    }

    /// A field that has no sensible default.
    template <class T> Fields& required(std::string_view name, T& field) {
        known_.push_back(name);
        read(source_.member(name), field);
        return *this;
    }

    /// Claims a member that the caller reads for itself.
    std::optional<Source> take(std::string_view name);

    /// The whole record, for checks across fields: `f.source().fail("...")`.
    const Source& source() const { return source_; }

    /// Fails on the first member that nothing has claimed.
    void finish() const;

private:
    Source source_;
    std::vector<std::string_view> known_;
};

template <Record T> void read(const Source& source, T& record) {
    Fields fields(source);
    record.describe(fields);
    fields.finish();
}

template <NamedEnum T> void read(const Source& source, T& value) {
    const std::string text = source.text();
    std::string choices;
    int index = 0;
    for (const std::string_view name : enumNames(value)) {
        if (name == text) {
            value = static_cast<T>(index);
            return;
        }
        choices.append(index++ ? ", " : "").append(name);
    }
    source.fail("\"" + text + "\" is not one of " + choices);
}

template <class T> void read(const Source& source, Asset<T>& asset) {
    const std::string name = source.isNull() ? "" : source.text();
    try {
        asset = name.empty() ? nullptr : loadAsset<T>(name);
    } catch (const ContentError& error) {
        source.fail(error.what());
    }
}

template <class T> void read(const Source& source, std::optional<T>& value) {
    if (source.isNull()) value.reset();
    else read(source, value.emplace());
}

template <class T> void read(const Source& source, std::vector<T>& list) {
    list = std::vector<T>(source.size());
    for (size_t i = 0; i < list.size(); ++i) read(source[i], list[i]);
}

template <class T, size_t N> void read(const Source& source, std::array<T, N>& list) {
    if (source.size() != N) source.fail("expected " + std::to_string(N) + " entries");
    for (size_t i = 0; i < N; ++i) read(source[i], list[i]);
}

template <class T, class Less> void read(const Source& source, std::map<std::string, T, Less>& map) {
    source.forEachMember([&](const std::string& name, const Source& value) { read(value, map[name]); });
}

} // namespace toehold
