#pragma once

#include "scene/behaviour.h"
#include "ui/pointer.h"

namespace toehold::Keswin {

/// The area of the screen that is dragged to look around.
class FixedTouchField final : public Behaviour, public PointerHandler {
public:
    Vec2 Look{0}; ///< the drag's pace, in pixels a sixtieth of a second, times the sensitivity
    float Sensitivity = 0.15f;

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    /// This frame's `Look`. It is worked out once a frame, for whoever asks first, so that no reader gets the last
    /// frame's pace to turn by this frame's time.
    Vec2 look();

private:
    void onStart() override;
    void onFrame() override { look(); }
    void onDisable() override { Look = Vec2(0); }

    bool panel = false; ///< a finger is on it
    int fingerid = -1;
    std::uint64_t visitedFrame_ = 0; ///< the frame whose touches `Look` tells of
};

} // namespace toehold::Keswin
