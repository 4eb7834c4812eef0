#pragma once

#include "core/picture.h"

#include <map>
#include <memory>
#include <tuple>

namespace toehold {

class Font;

/// Draws each glyph once for each size that it is seen at, packed in rows on shared pictures.
class GlyphAtlas {
public:
    struct Entry {
        std::shared_ptr<const Picture> page; ///< null for a glyph with no ink
        Vec2 uvTopLeft{0}, uvBottomRight{0};
        Vec2 topLeft{0}, bottomRight{0}; ///< ems from the pen, y up
    };

    /// A glyph that looks sharp at `pixels` to the em, swollen by `grow` ems.
    Entry find(const Font& font, std::uint32_t glyph, float pixels, float grow);

private:
    Entry add(const Font& font, std::uint32_t glyph, int em, float grow);

    std::map<std::tuple<const Font*, std::uint32_t, int, float>, Entry> entries_;
    std::shared_ptr<Picture> page_;
    int pageCount_ = 0;
    int x_ = 0, y_ = 0, rowHeight_ = 0;
};

} // namespace toehold
