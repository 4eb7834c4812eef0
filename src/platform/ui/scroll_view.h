#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

namespace toehold {

class UiRect;

/// A window on a taller list, moved by dragging, the mouse wheel or the right stick. Give it a UiMask as well.
class ScrollView final : public Behaviour, public PointerHandler {
public:
    Handle<UiRect> content; ///< a child anchored to the top; its position's y is how far it has scrolled
    Handle<UiRect> thumb;   ///< optional; shows along its parent which share of the content is in view

    /// The content's height less the window's, and never below 0.
    float range() const;
    void scrollToEnd();
    void scrollBy(float units);
    /// Scrolls just far enough to show all of a row.
    void reveal(const Object& row);
    /// Whether it is shown and nothing lies over it.
    bool isOpen() const;

    void describe(Fields& f) override;
    void onLateFrame() override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent&) override { held_ = false; }
    bool keepsDrags() const override { return true; }

private:
    bool isUnder(Vec2 screenPoint) const;

    bool held_ = false;
    float dragged_ = 0; ///< units this frame
    float speed_ = 0;   ///< units a second; keeps a flicked list gliding
};

} // namespace toehold
