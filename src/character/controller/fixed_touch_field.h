#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

namespace toehold::Keswin {

/// The area of the screen that is dragged to look around.
class FixedTouchField final : public Behaviour, public PointerHandler {
public:
    Vec2 Look{0}; ///< this frame's drag, in pixels times the sensitivity
    float Sensitivity = 0.15f;

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

private:
    void onStart() override;
    void onFrame() override;
    void onDisable() override { Look = Vec2(0); }

    bool panel = false; ///< a finger is on it
    int fingerid = -1;
};

} // namespace toehold::Keswin
