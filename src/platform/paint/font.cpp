/*
 * Opens one font file with two libraries: FreeType looks up and draws letters, and HarfBuzz shapes
 * text. shape() gives glyph ids with distances in ems, and rasterize() draws such an id at a size
 * in pixels. fontFor() chooses by the text as a whole, not letter by letter.
 */
#include "paint/font.h"

#include "core/assets.h"
#include "core/content_error.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include <hb.h>
#include <utf8.h>

#include <algorithm>
#include <memory>

namespace toehold {

Font::Font(const std::filesystem::path& file) {
    if (FT_Init_FreeType(&library_) || FT_New_Face(library_, file.c_str(), 0, &face_)) {
        // The destructor doesn't run when a constructor throws, so the library is released here.
        FT_Done_FreeType(library_);
        throw ContentError(file.string(), "not a readable font");
    }
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    shaper_ = hb_font_create(face);
    // The font holds its own reference to the face, and the face to the blob, so both can be let
    // go.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Font::~Font() {
    hb_font_destroy(shaper_);
    // This frees the face too, as it belongs to the library.
    FT_Done_FreeType(library_);
}

bool Font::covers(std::string_view text) const {
    // utf8::next() moves `at` on, and throws on malformed UTF-8. Spaces and control characters
    // count as covered.
    for (auto at = text.begin(); at != text.end();)
        if (const auto letter = utf8::next(at, text.end()); letter > ' ' && !FT_Get_Char_Index(face_, letter))
            return false;
    return true;
}

std::vector<Font::Glyph> Font::shape(std::string_view text) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf8(buffer.get(), text.data(), int(text.size()), 0, int(text.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    // Joined letters clog once they are emboldened and outlined, and leave no place for the caret.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(shaper_, buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // HarfBuzz scales a new font to the face's units per em, so an advance of 500 in a face of
    // 1000 is 0.5 ems.
    const float em = face_->units_per_EM;
    std::vector<Glyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, float(places[i].x_advance) / em,
                     Vec2(places[i].x_offset, places[i].y_offset) / em};
    return glyphs;
}

Font::Coverage Font::rasterize(std::uint32_t id, int em, float grow) const {
    FT_Glyph glyph = nullptr;
    if (FT_Set_Pixel_Sizes(face_, 0, FT_UInt(em)) || FT_Load_Glyph(face_, id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) ||
        FT_Get_Glyph(face_->glyph, &glyph))
        return {};

    FT_Stroker stroker = nullptr;
    if (grow > 0 && !FT_Stroker_New(library_, &stroker)) {
        // The radius is in 64ths of a pixel: 1.5 pixels become 96.
        FT_Stroker_Set(stroker, FT_Fixed(grow * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Replaces the glyph with its outer border and frees the old one.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    Coverage coverage;
    if (!FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true)) {
        const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(glyph);
        coverage = {int(drawn.bitmap.width), int(drawn.bitmap.rows), drawn.left, drawn.top, {}};
        // Copied row by row, because a bitmap's pitch can exceed its width.
        for (int row = 0; row < coverage.height; ++row)
            std::copy_n(drawn.bitmap.buffer + row * drawn.bitmap.pitch, coverage.width,
                        std::back_inserter(coverage.alpha));
    }
    FT_Done_Glyph(glyph);
    return coverage;
}

const Font& fontFor(std::string_view text) {
    // Opened once and kept, so the reference stays valid and GlyphAtlas can use the font's address
    // in its keys.
    static const Font rounded(assetPath("fonts/Quicksand-Bold.ttf"));
    if (rounded.covers(text)) return rounded;
    static const Font wide(assetPath("fonts/Lato-Bold.ttf"));
    return wide;
}

} // namespace toehold
