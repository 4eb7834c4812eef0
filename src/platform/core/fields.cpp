/*
 * Converts JSON values into the types that fields can have, and checks that a record holds no
 * unknown names. Each overload either fills its value or fails on the source at fault, and the
 * compound types are built from the simpler overloads, so range checks reach every number inside
 * them. For a record, names are gathered while its fields are read and compared with the file's
 * members at the end.
 */
#include "core/fields.h"

#include "core/parameters.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace toehold {
namespace {

template <class T> T wholeNumber(const Source& source) {
    const double number = source.number();
    if (number != std::floor(number)) source.fail("expected a whole number");
    // Checked before the cast, which is undefined for a number that does not fit. An unsigned
    // field refuses -1 here.
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        source.fail("the number is out of range");
    return static_cast<T>(number);
}

template <glm::length_t N> void readVector(const Source& source, glm::vec<N, float>& vector) {
    if (source.isNumber()) {
        vector = glm::vec<N, float>(readAs<float>(source));
        return;
    }
    if (!source.isList() || source.size() != N) source.fail(fmt::format("expected a list of {} numbers", N));
    for (glm::length_t i = 0; i < N; ++i) read(source[static_cast<size_t>(i)], vector[i]);
}

} // namespace

void read(const Source& source, bool& value) { value = source.boolean(); }
void read(const Source& source, int& value) { value = wholeNumber<int>(source); }
void read(const Source& source, unsigned& value) { value = wholeNumber<unsigned>(source); }
void read(const Source& source, double& value) { value = source.number(); }
void read(const Source& source, std::string& value) { value = source.text(); }
void read(const Source& source, Vec2& value) { readVector(source, value); }
void read(const Source& source, Vec3& value) { readVector(source, value); }
void read(const Source& source, Vec4& value) { readVector(source, value); }

void read(const Source& source, float& value) {
    const double number = source.number();
    // A double can hold 1e39 but a float cannot, so it is refused before the cast.
    if (std::abs(number) > std::numeric_limits<float>::max()) source.fail("the number is out of range");
    value = static_cast<float>(number);
}

void read(const Source& source, Quat& value) {
    // The single number has to be caught first: read as a Vec3 it would turn all three axes by the
    // same angle.
    value = source.isNumber() ? fromYaw(readAs<float>(source)) : fromEuler(readAs<Vec3>(source));
}

void read(const Source& source, Color& value) {
    if (source.isList()) {
        // Any length but 4 is read as three channels with full alpha, so a list of 2 fails there.
        const Vec4 channels = source.size() == 4 ? readAs<Vec4>(source) : Vec4(readAs<Vec3>(source), 1);
        value = {channels.r, channels.g, channels.b, channels.a};
    } else if (const std::optional<Color> color = Color::parse(source.text())) {
        value = *color;
    } else {
        source.fail(fmt::format("\"{}\" is neither #rrggbb nor a colour of the palette", source.text()));
    }
}

void read(const Source& source, Curve& value) {
    if (source.isText()) {
        if (source.text() != "linear" && source.text() != "smooth") source.fail("expected linear, smooth or keys");
        value = source.text() == "linear" ? Curve::linear() : Curve::smooth();
        return;
    }
    value.keys.clear();
    for (size_t i = 0; i < source.size(); ++i) {
        const Vec3 key = source[i].size() == 3 ? readAs<Vec3>(source[i]) : Vec3(readAs<Vec2>(source[i]), 0);
        // Equal times fail too: keys at 0, 1 and 1 stop at the third.
        if (i > 0 && key.x <= value.keys.back().time) source[i].fail("keys must be in order of time");
        value.keys.push_back({key.x, key.y, key.z});
    }
}

std::optional<Source> Fields::take(std::string_view name) {
    // Noted even when the member is absent, so that finish() can list it among the choices. Only a
    // view is kept, so the name's text must outlive this object.
    known_.push_back(name);
    if (!source_.has(name)) return {};
    return source_.member(name);
}

void Fields::finish() const {
    // Comes first because the get_ref below throws a JSON type error, not a content error, for
    // anything but an object.
    if (!source_.isRecord()) source_.fail("expected a record in braces");
    for (const auto& member : source_.json().get_ref<const Json::object_t&>())
        if (std::ranges::find(known_, member.first) == known_.end() && !(source_.isRound() && isRoundKey(member.first)))
            source_.fail(
                fmt::format("there is no field \"{}\" (there are: {})", member.first, fmt::join(known_, ", ")));
}

} // namespace toehold
