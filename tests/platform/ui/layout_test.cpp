/*
 * Builds small scenes from JSON and checks where their elements land, in pixels counted right and
 * up from the lower left corner. Each test calls show before it reads a placement, and the
 * expected numbers follow by hand from the JSON. Where a test sets no screen size, they assume
 * 1920 by 1080 with its middle at (960, 540).
 */
#include "support/ui_test.h"
#include "ui/scroll_view.h"

namespace toehold {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsHoldAtEveryWindowShape) {
    show(
        R"({"name": "Corner", "components": {"UiRect": {"anchor": "topRight", "position": [-40, -20], "size": [200, 100]}}},
            {"name": "Inset", "components": {"UiRect": {"anchor": "fill", "margin": [10, 20, 30, 40]}}})");
    // The scale is the smaller of width / 1920 and height / 1080: 960 by 720 gives 0.5 and 0.67,
    // so 0.5.
    for (const auto& [screen, scale] : {std::pair{Vec2(960, 720), 0.5f}, {{1920, 1080}, 1}, {{5040, 2160}, 2}}) {
        input().screenSize = screen;
        EXPECT_THAT(middleOf("Corner"), IsNear(screen - Vec2(140, 70) * scale, 0.01f));
        const UiPlacement inset = the<UiRect>("Inset").placement();
        // Margins run left, top, right, bottom, so the lower left corner takes 10 and 40.
        EXPECT_THAT(inset.lowerLeft(), IsNear(Vec2(10, 40) * scale, 0.01f));
        EXPECT_THAT(inset.upperRight(), IsNear(screen - Vec2(30, 20) * scale, 0.01f));
    }
}

TEST_F(LayoutTest, ScaleAndRollCarryTheChildren) {
    show(R"({"scale": 2, "rotation": [0, 0, 90], "children": [
        {"name": "Child", "components": {"UiRect": {"position": [100, 0], "size": [40, 10]}}}]})");
    const UiPlacement child = the<UiRect>("Child").placement();
    EXPECT_THAT(child.center, IsNear(Vec2(960, 740), 0.01f));
    // Doubled and turned a quarter, the child is 20 wide and 80 tall: 35 above its centre is
    // inside, 15 to the side is not.
    EXPECT_TRUE(child.contains({960, 775}));
    EXPECT_FALSE(child.contains({975, 740}));
}

TEST_F(LayoutTest, AnElementChangesParentWithoutMoving) {
    show(R"({"name": "Far", "components": {"UiRect": {"anchor": "bottomLeft", "size": 300}}},
            {"name": "Bar", "components": {"UiRect": {"anchor": "fillTop", "size": [-100, 80]}}})");
    const UiPlacement before = the<UiRect>("Bar").placement();
    the<UiRect>("Bar").reparentInPlace(*world().find("Far"));
    EXPECT_THAT(middleOf("Far/Bar"), IsNear(before.center, 0.01f));
    EXPECT_THAT(the<UiRect>("Bar").extent(), IsNear(before.size, 0.01f));
}

TEST_F(LayoutTest, AGridWrapsSkipsHiddenTilesAndGrowsItsList) {
    show(R"({"template": "ui/list", "with": {"flow": "grid", "spacing": 10, "padding": 0, "size": [400, 150]},
             "overrides": {"Rows": {"children": [{"repeat": 7, "name": "T${i}", "components": {"UiRect": {"size": 100}}}]}}})");
    // Three tiles fit in 400, as 3 * 100 + 2 * 10 = 320. The row is centred, so T0 starts 40 in
    // from the list's left edge at 760.
    EXPECT_THAT(middleOf("T0"), IsNear(Vec2(850, 565), 0.01f));
    EXPECT_THAT(middleOf("T4") - middleOf("T0"), IsNear(Vec2(110, -110), 0.01f));
    EXPECT_FLOAT_EQ(the<ScrollView>("list").range(), 170);

    the<ScrollView>("list").scrollToEnd();
    world().find("T1")->setActive(false);
    step(2);
    EXPECT_THAT(middleOf("T2") - middleOf("T0"), IsNear(Vec2(110, 0), 0.01f));
    // Six visible tiles make two rows, 210 high, so the furthest scroll drops from 320 - 150 = 170
    // to 210 - 150 = 60.
    EXPECT_FLOAT_EQ(the<UiRect>("Rows").position.y, 60) << "a list that shrinks is not left scrolled past its end";
}

} // namespace
} // namespace toehold
