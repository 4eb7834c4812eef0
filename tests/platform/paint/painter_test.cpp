/*
 * Checks text layout and overlay drawing by their numbers, without comparing pictures. Text is
 * laid out in a fixed box and its glyph positions are measured. The overlay test draws a small
 * tree and reads back the vertices, clip rectangle and colour.
 */
#include "paint/painter.h"
#include "paint/text_layout.h"
#include "support/ui_test.h"
#include "ui/label.h"

namespace toehold {
namespace {

using PainterTest = UiTest;

TEST_F(PainterTest, TextWrapsOrShrinksToStayInItsRectangle) {
    const Vec2 box(300, 100);
    const struct {
        const char* text;
        bool wrap, shrinks;
        int lines;
    } cases[] = {
        {"Pip", false, false, 1},
        {"WWWWWWWWWWWWWWW", true, true, 1},
        {"Zoë Ångström Čapek", true, false, 2},
        {"Дмитрий Ξένια Дмитрий", false, true, 1},
        {"120\n FEET\n!", false, true, 3},
    };
    for (const auto& [text, wrap, shrinks, lines] : cases) {
        SCOPED_TRACE(text);
        Label label;
        label.text = text;
        label.wrap = wrap;
        const TextLayout layout(label, box);
        // Keyed by the exact height of the pen, so the glyphs of a line must share one value to
        // the bit, and the number of keys is the number of lines.
        std::map<float, int> baselines;
        for (const TextLayout::Glyph& glyph : layout.glyphs) {
            EXPECT_NE(glyph.id, 0u) << "the font lacks a letter";
            EXPECT_GE(glyph.pen.x, -box.x / 2);
            EXPECT_LE(glyph.pen.x + glyph.advance, box.x / 2);
            EXPECT_LE(std::abs(glyph.pen.y), box.y / 2);
            ++baselines[glyph.pen.y];
        }
        EXPECT_EQ(layout.shrink < 1, shrinks);
        EXPECT_EQ(int(baselines.size()), lines);
    }
}

TEST_F(PainterTest, GroupsFadeMasksClipAndBarsFill) {
    show(
        R"({"components": {"UiRect": {"anchor": "topLeft", "size": [200, 100]}, "UiMask": {}, "CanvasGroup": {"alpha": 0.5}},
             "children": [{"components": {"Image": {"color": "#ff0000", "fillAmount": 0.25}}},
                          {"active": false, "components": {"Image": {}}}]})");
    Overlay overlay;
    Painter().drawOverlay(overlay);
    // One quad: the inactive child adds nothing.
    ASSERT_EQ(overlay.screen.vertices.size(), 4u);
    EXPECT_EQ(overlay.screen.batches.front().clip, Vec4(0, 0, 200, 100));
    // A quarter of the width of 200 is filled, so the last corner is at x 50.
    EXPECT_THAT(overlay.screen.vertices.back().position, IsNear(Vec2(50, 100), 0.01f));
    // Red is the lowest byte and alpha the highest; half of 255 rounds to 0x80.
    EXPECT_EQ(overlay.screen.vertices.back().color, 0x800000ffu);
}

} // namespace
} // namespace toehold
