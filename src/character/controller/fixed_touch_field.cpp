#include "character/controller/fixed_touch_field.h"

#include "data/pdata.h"
#include "input/input.h"
#include "ui/desktop_controls.h"

namespace toehold::Keswin {

TOEHOLD_COMPONENT(FixedTouchField);

void FixedTouchField::onStart() { Sensitivity = PDATA::Sensitivity; }

void FixedTouchField::onPointerDown(const PointerEvent& event) {
    panel = true;
    fingerid = event.id;
}

void FixedTouchField::onPointerUp(const PointerEvent&) {
    panel = false;
    fingerid = -1;
}

void FixedTouchField::onFrame() {
    // The controller ignores a look shorter than 0.1, so a slow mouse has to save up for that.
    if (const auto area = get<LookArea>()) area->smallestDrag = 0.101f / Sensitivity;
    if (!panel) Look = Vec2(0);
    for (const Touch& touch : input().touches()) {
        const bool looking = panel && touch.finger == fingerid;
        if (looking && touch.stage == Touch::Stage::Moved) {
            Look = touch.delta * Sensitivity;
            return;
        }
        if (!looking || touch.stage == Touch::Stage::Stationary) Look = Vec2(0);
    }
}

} // namespace toehold::Keswin
