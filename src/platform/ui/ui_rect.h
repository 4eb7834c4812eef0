#pragma once

#include "core/math.h"
#include "scene/component.h"

namespace toehold {

/// Where an interface element lies once its parents, anchors, scale and rotation are worked out.
/// The element's own space has its origin in its middle, with y up.
struct UiPlacement {
    Vec2 size{0};     ///< canvas units
    Vec2 center{0};   ///< pixels from the screen's bottom left corner; canvas units on a canvas in the world
    Vec2 xAxis{1, 0}; ///< where one unit to the right leads on the screen
    Vec2 yAxis{0, 1};

    /// An object without a UiRect covers its parent, so plain objects can group elements.
    static UiPlacement of(const Object& object);
    UiPlacement child(const Object& object) const;

    Vec2 toScreen(Vec2 local) const { return center + xAxis * local.x + yAxis * local.y; }
    Vec2 toLocal(Vec2 screen) const;
    bool contains(Vec2 screen) const;
    /// The corners of the upright box around the element.
    Vec2 lowerLeft() const;
    Vec2 upperRight() const;
};

/// A rectangle pinned to its parent's. The object's scale and roll apply about the rectangle's middle.
class UiRect final : public Component {
public:
    Vec2 anchorMin{0.5f}; ///< share of the parent, from its bottom left; apart from anchorMax the rectangle stretches
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f}; ///< the point of this rectangle that `position` places
    Vec2 position{0}; ///< canvas units from the anchor, y up
    Vec2 size{0};     ///< canvas units; along a stretched axis, added to the stretch

    void describe(Fields& f) override;

    UiPlacement placement() const { return UiPlacement::of(object()); }
    /// The size with any stretch included.
    Vec2 extent() const { return placement().size; }
    Vec2 screenCenter() const { return placement().center; }
    /// Moves to another parent without moving on the screen.
    void reparentInPlace(Object& parent);
};

} // namespace toehold
