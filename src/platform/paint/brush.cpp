/*
 * Turns images and labels into textured quads that are appended to a draw list in the order of the
 * calls. For an image, each axis is divided by cuts, and every cell between neighbouring cuts
 * becomes a quad. A label stamps its glyphs from the atlas. Both end in quad(), which moves the
 * corners to their place, applies the tint and merges quads into batches.
 */
#include "paint/brush.h"

#include "paint/glyph_atlas.h"
#include "paint/text_layout.h"
#include "ui/image.h"
#include "ui/label.h"

#include <glm/packing.hpp>

namespace toehold {
namespace {

constexpr float weight = 0.014f;     ///< ems added around every letter, for a chunkier face
constexpr float outlineDrop = 0.35f; ///< share of the outline by which it sinks, like a shadow

/// A line across an image, and the line of the picture that lies on it. Both count from the left or the top.
struct Cut {
    float at, uv;
};

// `side` is 0 for x and 1 for y. Positions are in the element's units, uv in shares of the
// picture.
std::vector<Cut> cutsAlong(const Image& image, Vec2 size, Vec2 pictureSize, int side) {
    const float length = size[side];
    if (image.corner > 0) {
        // The corners keep their size, and both inner cuts have uv 0.5, so the middle stretches a
        // single line of the picture. A corner of 20 on a 100 by 30 element is limited to 15, or
        // the cuts would cross.
        const float corner = std::min({image.corner, size.x / 2, size.y / 2});
        return {{0, 0}, {corner, 0.5f}, {length - corner, 0.5f}, {length, 1}};
    }
    const Vec2 fits = size / pictureSize;
    if (image.fit == Image::Fit::inside) {
        // A 100 by 50 picture in a 200 by 200 element is scaled by 2, which leaves a gap of 50
        // above and below and none at the sides.
        const float gap = (length - pictureSize[side] * std::min(fits.x, fits.y)) / 2;
        return {{gap, 0}, {length - gap, 1}};
    }
    float span = 1;
    // `tile` is the width of one repeat: an element 300 wide with a tile of 100 shows the picture
    // 3 times. The height follows the picture's proportions.
    if (image.tile > 0) span = fits[side] * pictureSize.x / image.tile;
    else if (image.fit == Image::Fit::cover) span = fits[side] / std::max(fits.x, fits.y);
    // With cover, a square picture on a 200 by 100 element has a vertical span of 0.5, so uv runs
    // from 0.25 to 0.75.
    const float middle = 0.5f + image.uvOffset[side];
    return {{0, middle - span / 2}, {length, middle + span / 2}};
}

// Moves the first cut beyond `end` back to it and drops the rest. One span from 0 to 100 stopped
// at 50 ends at half its uv. If `end` lies before the first cut, the span shrinks to nothing and
// quad() skips it.
void stopAt(std::vector<Cut>& cuts, float end) {
    for (std::size_t i = 1; i < cuts.size(); ++i)
        if (cuts[i].at > end) {
            const Cut& from = cuts[i - 1];
            const float share = clamp01((end - from.at) / std::max(cuts[i].at - from.at, 1e-6f));
            cuts[i] = {std::lerp(from.at, cuts[i].at, share), std::lerp(from.uv, cuts[i].uv, share)};
            cuts.resize(i + 1);
        }
}

} // namespace

void Brush::mask() {
    const Vec2 low = place.lowerLeft(), high = place.upperRight();
    // The clip counts y downward, so the element's upper edge gives the smaller y. Intersecting
    // with the old clip keeps a mask inside its parent's.
    clip = {std::max(clip.x, low.x), std::max(clip.y, top - high.y), std::min(clip.z, high.x),
            std::min(clip.w, top - low.y)};
}

void Brush::draw(const Image& image) const {
    if (image.fillAmount <= 0 || (image.color.a <= 0 && !image.bottomColor)) return;
    const Asset<Picture>& picture = image.picture.get();
    if (picture && picture->width == 0) return;
    const Vec2 pictureSize = picture ? Vec2(picture->width, picture->height) : Vec2(1);

    // A sliced bar keeps its rounded end as it fills; any other picture is cut off.
    Vec2 size = place.size;
    // Both ends have to fit: a 200 by 20 bar with a corner of 10 stays 20 wide at 5%, not 10.
    if (image.corner > 0)
        size.x = std::clamp(size.x * image.fillAmount, std::min({2 * image.corner, size.x, size.y}), size.x);
    std::vector<Cut> across = cutsAlong(image, size, pictureSize, 0);
    const std::vector<Cut> down = cutsAlong(image, size, pictureSize, 1);
    if (image.corner <= 0) stopAt(across, size.x * image.fillAmount);

    const Color fade = image.bottomColor.value_or(image.color) - image.color;
    const auto corner = [&](const Cut& x, const Cut& y) {
        // x starts from the full width, not the shortened one, so a bar that is partly filled
        // stays at the left edge.
        return Corner{{x.at - place.size.x / 2, size.y / 2 - y.at}, {x.uv, y.uv}, image.color + fade * (y.at / size.y)};
    };
    for (std::size_t row = 1; row < down.size(); ++row)
        for (std::size_t column = 1; column < across.size(); ++column)
            quad(picture, corner(across[column - 1], down[row - 1]), corner(across[column], down[row]));
}

void Brush::draw(const Label& label, std::optional<std::size_t> caret) const {
    const TextLayout layout(label, place.size);
    const auto stamp = [&](const TextLayout::Glyph& glyph, float grow, float drop, Color color) {
        const GlyphAtlas::Entry ink = atlas.find(*glyph.font, glyph.id, glyph.size * sharpness, grow);
        const Vec2 pen = glyph.pen - Vec2(0, drop * glyph.size);
        if (ink.page)
            quad(ink.page, {pen + ink.topLeft * glyph.size, ink.uvTopLeft, color},
                 {pen + ink.bottomRight * glyph.size, ink.uvBottomRight, color});
    };
    // All outlines go down before the first letter, or the outline of one letter would cover its
    // neighbour.
    if (label.outline > 0)
        for (const TextLayout::Glyph& glyph : layout.glyphs)
            stamp(glyph, weight + label.outline, label.outline * outlineDrop,
                  label.outlineColor.withAlpha(label.outlineColor.a * glyph.color.a));
    for (const TextLayout::Glyph& glyph : layout.glyphs) stamp(glyph, weight, 0, glyph.color);

    if (!caret) return;
    // y is negative so that `middle - half` is the upper left corner, as quad() expects.
    const Vec2 middle(layout.caretX(*caret), 0), half = Vec2(0.035f, -0.5f) * label.size * layout.shrink;
    quad(nullptr, {middle - half, {}, label.color}, {middle + half, {}, label.color});
}

void Brush::quad(const std::shared_ptr<const Picture>& picture, const Corner& topLeft,
                 const Corner& bottomRight) const {
    if (bottomRight.local.x <= topLeft.local.x || bottomRight.local.y >= topLeft.local.y) return;
    if (list.batches.empty() || list.batches.back().picture != picture || list.batches.back().clip != clip)
        list.batches.push_back({picture, clip, std::uint32_t(list.indices.size()), 0});

    const auto first = std::uint32_t(list.vertices.size());
    // The vertices come as upper left, upper right, lower left and lower right, which the indices
    // below rely on. The colour is taken from the row, so gradients run from top to bottom.
    for (const Corner* row : {&topLeft, &bottomRight})
        for (const Corner* column : {&topLeft, &bottomRight}) {
            const Vec2 point = place.toScreen({column->local.x, row->local.y});
            const Color color = row->color * tint;
            list.vertices.push_back({{point.x, top - point.y},
                                     {column->uv.x, row->uv.y},
                                     glm::packUnorm4x8({color.r, color.g, color.b, color.a})});
        }
    for (const std::uint32_t index : {0u, 1u, 2u, 2u, 1u, 3u}) list.indices.push_back(first + index);
    list.batches.back().indexCount += 6;
}

} // namespace toehold
