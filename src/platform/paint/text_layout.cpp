/*
 * Turns a label into glyphs with positions, in a space centred on its box. The spans are shaped
 * once into unshrunk letters, and the constructor then breaks those into lines again at each
 * smaller scale until the result fits or the scale gets too small. Only after that are pens, sizes
 * and advances scaled and stored, from the top line down. Caret lookups read the stored glyphs and
 * the end of the last line.
 */
#include "paint/text_layout.h"

#include "paint/font.h"
#include "ui/label.h"
#include "ui/markup.h"

#include <algorithm>

namespace toehold {
namespace {

// In ems.
constexpr float lineHeight = 1.2f;
constexpr float baseline = 0.95f; ///< below the top of the line; centres the capitals in it
constexpr float tracking = 0.012f;

struct Letter {
    TextLayout::Glyph glyph;
    // Line breaking looks at nothing else, which is enough because a space and a newline are
    // single bytes.
    char first; ///< the first byte of its character
};

struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0, size = 0;
};

std::vector<Letter> shape(const Label& label) {
    std::vector<Letter> letters;
    std::size_t bytes = 0;
    for (const TextSpan& span : spansOf(label)) {
        const Font& font = fontFor(span.text);
        for (const Font::Glyph& shaped : font.shape(span.text)) {
            // A glyph without an advance, such as a combining mark, gets no tracking either and so
            // stays on its letter. At size 20 an advance of 0.5 becomes (0.5 + 0.012) * 20 =
            // 10.24.
            const float advance = shaped.advance > 0 ? (shaped.advance + tracking) * span.size : 0;
            letters.push_back(
                {{&font, shaped.id, bytes + shaped.byte, shaped.offset * span.size, advance, span.size, span.color},
                 span.text[shaped.byte]});
        }
        bytes += span.text.size();
    }
    return letters;
}

/// A word wider than `width` stays whole, and is left for shrinking to deal with.
std::vector<Line> breakLines(const std::vector<Letter>& letters, float width, float emptySize) {
    std::vector<Line> lines;
    const auto add = [&](std::size_t begin, std::size_t end) {
        // An empty line has no letters to take a size from, so the label's own size keeps a blank
        // line from collapsing.
        Line line{begin, end, 0, begin == end ? emptySize : 0};
        for (std::size_t i = begin; i < end; ++i) {
            line.width += letters[i].glyph.advance;
            line.size = std::max(line.size, letters[i].glyph.size);
        }
        lines.push_back(line);
    };

    std::size_t begin = 0, lastSpace = 0;
    float used = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        used += letters[i].glyph.advance;
        if (letters[i].first == ' ') lastSpace = i;
        else if (letters[i].first == '\n' || (used > width && lastSpace > begin)) {
            // Goes back to the last space, so the letters after it are measured again on the next
            // line. With advances of 1 and a width of 4, "ab cd" overflows at the d, and the lines
            // become 0 to 2 and 3 to 5, without the space.
            i = letters[i].first == '\n' ? i : lastSpace;
            add(begin, i);
            begin = i + 1;
            used = 0;
        }
    }
    add(begin, letters.size());
    return lines;
}

Vec2 extentOf(const std::vector<Line>& lines) {
    Vec2 extent(0);
    for (const Line& line : lines) extent = {std::max(extent.x, line.width), extent.y + line.size * lineHeight};
    return extent;
}

} // namespace

TextLayout::TextLayout(const Label& label, Vec2 box) {
    constexpr float shrinkStep = 0.95f, smallest = 0.1f, unbounded = 1e9f;
    const std::vector<Letter> letters = shape(label);
    std::vector<Line> lines;
    for (;; shrink *= shrinkStep) {
        // The letters keep their full size, so the box is widened instead: at a shrink of 0.5, a
        // box 100 wide holds 200 units of line.
        lines = breakLines(letters, label.wrap ? box.x / shrink : unbounded, label.size);
        extent = extentOf(lines) * shrink;
        if ((extent.x <= box.x && extent.y <= box.y) || shrink < smallest) break;
    }

    const float alignment = float(label.align) / 2;
    float top = extent.y / 2;
    for (const Line& line : lines) {
        Vec2 pen((box.x - line.width * shrink) * alignment - box.x / 2, top - line.size * baseline * shrink);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Glyph& glyph = glyphs.emplace_back(letters[i].glyph);
            // Until here the pen held only the offset from shaping.
            glyph.pen = pen + glyph.pen * shrink;
            glyph.size *= shrink;
            glyph.advance *= shrink;
            pen.x += glyph.advance;
        }
        top -= line.size * lineHeight * shrink;
        lineEnd_ = pen.x;
    }
}

// Relies on glyphs being in byte order. Past the last one, or in an empty text, the caret stands
// at the end of the line.
float TextLayout::caretX(std::size_t byte) const {
    const auto next = std::ranges::find_if(glyphs, [byte](const Glyph& glyph) { return glyph.byte >= byte; });
    return next == glyphs.end() ? lineEnd_ : next->pen.x;
}

} // namespace toehold
