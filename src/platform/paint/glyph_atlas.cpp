#include "paint/glyph_atlas.h"

#include "paint/font.h"

#include <utility>

namespace toehold {
namespace {

constexpr int pageSize = 1024;
constexpr int mostPages = 6; ///< then it starts afresh, so that chat in many alphabets cannot fill the memory
constexpr int gutter = 2;    ///< pixels; keeps filtering from reaching a neighbour

/// Glyphs land between pixels, so they are drawn a little large; the few sizes let labels share them.
int rasterSize(float pixels) {
    constexpr int sizes[] = {14, 20, 28, 40, 56, 80, 112, 160, 256};
    const auto* size = std::ranges::lower_bound(sizes, pixels * 1.2f, {}, [](int em) { return float(em); });
    return *std::min(size, std::end(sizes) - 1);
}

} // namespace

GlyphAtlas::Entry GlyphAtlas::find(const Font& font, std::uint32_t glyph, float pixels, float grow) {
    const int em = rasterSize(pixels);
    const std::tuple key(&font, glyph, em, grow);
    if (const auto known = entries_.find(key); known != entries_.end()) return known->second;
    const Entry entry = add(font, glyph, em, grow);
    return entries_[key] = entry;
}

GlyphAtlas::Entry GlyphAtlas::add(const Font& font, std::uint32_t glyph, int em, float grow) {
    const Font::Coverage ink = font.rasterize(glyph, em, grow * float(em));
    const int width = ink.width + 2 * gutter, height = ink.height + 2 * gutter;
    if (ink.alpha.empty() || std::max(width, height) > pageSize) return {};

    if (x_ + width > pageSize) {
        x_ = 0;
        y_ += std::exchange(rowHeight_, 0);
    }
    if (!page_ || y_ + height > pageSize) {
        if (++pageCount_ % mostPages == 0) entries_.clear();
        page_ = std::make_shared<Picture>(pageSize, pageSize, Picture::Pixel(255, 255, 255, 0));
        x_ = y_ = rowHeight_ = 0;
    }
    auto alpha = ink.alpha.begin();
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) page_->at(x_ + gutter + x, y_ + gutter + y).a = *alpha++;
    ++page_->revision;

    const Vec2 corner(x_, y_), topLeft(ink.left - gutter, ink.top + gutter);
    x_ += width;
    rowHeight_ = std::max(rowHeight_, height);
    return {page_, corner / float(pageSize), (corner + Vec2(width, height)) / float(pageSize), topLeft / float(em),
            (topLeft + Vec2(width, -height)) / float(em)};
}

} // namespace toehold
