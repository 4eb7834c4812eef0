/*
 * Turns the drag of one finger into a look. A press notes the finger's id, and the frame's first
 * call of look() searches the touches for it.
 */
#include "character/controller/fixed_touch_field.h"

#include "character/controller/look_speed.h"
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

Vec2 FixedTouchField::look() {
    if (std::exchange(visitedFrame_, world().clock().frame) == world().clock().frame) return Look;
    // The controller ignores a look shorter than 0.1, so a slow mouse has to save up for that pace.
    if (const auto area = get<LookArea>()) area->slowestDrag = 0.101f * 60 / Sensitivity;
    if (!panel) Look = Vec2(0);
    for (const Touch& touch : input().touches()) {
        const bool looking = panel && touch.finger == fingerid;
        if (looking && touch.stage == Touch::Stage::Moved) {
            // A drag of 6 pixels in a thirtieth of a second is a pace of 3, which a sensitivity of
            // 0.15 makes 0.45.
            Look = Pellor::Controller::lookSpeed(touch.delta, deltaTime()) * Sensitivity;
            return Look;
        }
        // Another finger zeroes Look but doesn't end the search, so a moving finger counts
        // wherever it stands in the list.
        if (!looking || touch.stage == Touch::Stage::Stationary) Look = Vec2(0);
    }
    return Look;
}

} // namespace toehold::Keswin
