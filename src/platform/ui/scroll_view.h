#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

namespace toehold {

class UiRect;

/// A window on a taller list, moved by dragging or by the mouse wheel. Give it a UiMask as well.
class ScrollView final : public Behaviour, public PointerHandler {
public:
    Handle<UiRect> content; ///< a child anchored to the top; its position's y is how far it has scrolled
    Handle<UiRect> thumb;   ///< optional; shows along its parent which share of the content is in view

    /// The content's height less the window's, and never below 0.
    float range() const;
    void scrollToEnd();
    void scrollBy(float units);

    void describe(Fields& f) override;
    void onLateFrame() override;
    void onPointerDown(const PointerEvent&) override;
    void onPointerDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent&) override { held_ = false; }
    bool keepsDrags() const override { return true; }

private:
    bool held_ = false;
    float dragged_ = 0; ///< units this frame
    float speed_ = 0;   ///< units a second; keeps a flicked list gliding
};

} // namespace toehold
