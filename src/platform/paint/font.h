#pragma once

#include "core/math.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace toehold {

/// One font file: turns text into glyphs, and glyphs into coverage.
class Font {
public:
    struct Glyph {
        std::uint32_t id = 0;
        std::size_t byte = 0; ///< where its character starts in the text
        float advance = 0;    ///< ems
        Vec2 offset{0};       ///< ems; puts an accent on its letter
    };
    struct Coverage {
        int width = 0, height = 0;
        int left = 0, top = 0; ///< pixels right of and above the pen
        std::vector<std::uint8_t> alpha;
    };

    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool covers(std::string_view text) const;
    std::vector<Glyph> shape(std::string_view text) const;
    /// Draws a glyph `em` pixels large, swollen by `grow` pixels on every side.
    Coverage rasterize(std::uint32_t glyph, int em, float grow) const;

private:
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* shaper_ = nullptr;
};

/// The game's rounded font if it has every letter of the text, and otherwise one with a wider alphabet.
const Font& fontFor(std::string_view text);

} // namespace toehold
