#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

namespace toehold {
class UiRect;
}

namespace toehold::Pellor::Mobile {

/// A fixed on-screen stick that sends "OnMove" or "OnLook" to the player in every frame.
class MobileJoystick final : public Behaviour, public PointerHandler {
public:
    Handle<Object> player;   ///< if unset, the first object tagged "Player"
    float m_MoveRange = 100; ///< the handle's travel, in half sizes of the background
    bool IsCameraJoystick = false;
    bool InvertX = false;
    bool InvertY = false;
    Handle<UiRect> m_BackgroundRect;
    Handle<UiRect> m_HandleStickRect;

    void describe(Fields& f) override;
    void onPointerDown(const PointerEvent& event) override { onPointerDrag(event); }
    void onPointerDrag(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent&) override { tiltTo(Vec2(0)); }

private:
    void onStart() override;
    void onFrame() override;
    void tiltTo(Vec2 point);

    Vec2 targetPoint{0}; ///< at most 1 long
};

} // namespace toehold::Pellor::Mobile
