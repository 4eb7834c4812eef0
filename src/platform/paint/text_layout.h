#pragma once

#include "core/color.h"
#include "core/math.h"

#include <cstdint>
#include <vector>

namespace toehold {

class Font;
class Label;

/// A label's glyphs, set in lines and shrunk until they fit its rectangle. In the label's own space.
struct TextLayout {
    struct Glyph {
        const Font* font = nullptr;
        std::uint32_t id = 0;
        std::size_t byte = 0; ///< where its character starts in the text, tags left out
        Vec2 pen{0};          ///< on the baseline
        float advance = 0;
        float size = 0;
        Color color;
    };

    std::vector<Glyph> glyphs;
    Vec2 extent{0};   ///< of all the lines together
    float shrink = 1; ///< share of the label's size that is left

    TextLayout(const Label& label, Vec2 box);

    /// Where a caret before that byte of a single line stands.
    float caretX(std::size_t byte) const;

private:
    float lineEnd_ = 0;
};

} // namespace toehold
