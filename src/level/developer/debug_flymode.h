#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Label;

/// Flies its object about with the keys and the mouse, to inspect a course. The wheel sets the speed.
class DebugFlymode final : public Behaviour {
public:
    std::vector<Handle<Object>> DisablewhenActive;
    float Movespeed = 1;       ///< metres a second
    float RotationSpeed = 200; ///< degrees a second for each unit of mouse motion
    float MoveSmooth = 20;     ///< the share of each frame's move that is made, up to 1
    float RotSmooth = 20;      ///< and of its turn

    void describe(Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;

    Handle<Label> readout_;
};

} // namespace toehold
