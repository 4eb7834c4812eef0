/*
 * Reads colours from text, either as hex digits or as names in a palette file. The general parser
 * peels off an opacity first and calls itself for the rest, then hands hex to the strict reader
 * and looks up anything else. The palette is loaded when a name is first needed.
 */
#include "core/color.h"

#include "core/assets.h"
#include "core/document.h"

#include <charconv>

namespace toehold {
namespace {

using Palette = std::map<std::string, Color, std::less<>>;

Palette loadPalette() {
    Palette palette;
    const Document document = Document::load(assetPath("palette.json"));
    document.root().forEachMember([&](const std::string& name, const Source& value) {
        // Not Color::parse, which for a name would come back to the palette while it is still
        // being built.
        const std::optional<Color> color = Color::fromHex(value.text());
        if (!color) value.fail("expected a colour as #rrggbb");
        palette[name] = *color;
    });
    return palette;
}

// True only when the number uses up the whole text, so "0.5x" is refused.
template <class T, class... Base> bool parseWhole(std::string_view text, T& value, Base... base) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<Color> Color::fromHex(std::string_view text) {
    unsigned bits = 0;
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !parseWhole(text.substr(1), bits, 16)) return {};
    // Six digits gain a full alpha: ff8000 becomes ff8000ff.
    if (text.size() == 7) bits = bits << 8 | 0xff;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (const size_t slash = text.find('/'); slash != text.npos) {
        float alpha = 1;
        const std::optional<Color> color = parse(text.substr(0, slash));
        if (!color || !parseWhole(text.substr(slash + 1), alpha)) return {};
        // Replaces any alpha that the hex digits gave: "#ff800080/1" is opaque.
        return color->withAlpha(alpha);
    }
    if (text.starts_with('#')) return fromHex(text);
    static const Palette palette = loadPalette();
    const auto found = palette.find(text);
    if (found == palette.end()) return {};
    return found->second;
}

} // namespace toehold
