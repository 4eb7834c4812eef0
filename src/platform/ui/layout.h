#pragma once

#include "scene/component.h"

namespace toehold {

/// Lines up the active children that have a UiRect, each at its own size.
class Layout final : public Component {
public:
    enum class Flow { row, column, grid };

    Flow flow = Flow::column; ///< across a row or column the children keep their own anchors
    Vec2 spacing{0};          ///< canvas units between children
    float padding = 0;        ///< canvas units before the first and after the last
    float align = 0;          ///< 0 packs them to the left or top, 0.5 centres them, 1 packs them to the far end
    bool fit = false;         ///< sizes this rectangle to its children along the flow

    void describe(Fields& f) override;

    /// Brings every active layout on and beneath an object up to date.
    static void arrangeBeneath(Object& object);

private:
    void arrange();
};

constexpr auto enumNames(Layout::Flow) { return std::array{"row", "column", "grid"}; }

} // namespace toehold
