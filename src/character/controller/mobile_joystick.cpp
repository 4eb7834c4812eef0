/*
 * Turns a drag into a tilt of at most 1, moves the handle to match, and sends the tilt each frame,
 * so a finger held still keeps acting.
 */
#include "character/controller/mobile_joystick.h"

#include "ui/ui_rect.h"

namespace toehold::Pellor::Mobile {

TOEHOLD_COMPONENT(MobileJoystick);

void MobileJoystick::describe(Fields& f) {
    f("player", player)("m_MoveRange", m_MoveRange)("IsCameraJoystick", IsCameraJoystick);
    f("InvertX", InvertX)("InvertY", InvertY);
    f.required("m_BackgroundRect", m_BackgroundRect).required("m_HandleStickRect", m_HandleStickRect);
}

void MobileJoystick::onStart() {
    if (!player) player = world().findTagged("Player");
    UiRect& handle = *m_HandleStickRect;
    m_BackgroundRect->pivot = handle.anchorMin = handle.anchorMax = handle.pivot = Vec2(0.5f);
    tiltTo(Vec2(0));
}

void MobileJoystick::onPointerDrag(const PointerEvent& event) {
    const UiPlacement background = m_BackgroundRect->placement();
    const Vec2 point = background.toLocal(event.position) / (background.size / 2.0f);
    // On a background 200 wide, a point 50 right of the centre is a tilt of 0.5; past a length of
    // 1 only the direction counts.
    tiltTo(length(point) > 1 ? normalized(point) : point);
}

void MobileJoystick::tiltTo(Vec2 point) {
    targetPoint = point;
    m_HandleStickRect->position = point * m_BackgroundRect->extent() / 2.0f * m_MoveRange;
}

void MobileJoystick::onFrame() {
    // Inverting changes what is sent, not where the handle stands.
    const Vec2 value = targetPoint * Vec2(InvertX ? -1 : 1, InvertY ? -1 : 1);
    if (player) player->send(IsCameraJoystick ? "OnLook" : "OnMove", value);
}

} // namespace toehold::Pellor::Mobile
