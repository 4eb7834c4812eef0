#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// Keeps an element alive to the eye: it bobs, breathes or turns on real time, so also in a paused game.
class UiIdle final : public Behaviour {
public:
    float period = 2; ///< seconds for one bob or breath
    float bob = 0;    ///< canvas units up and down
    float breath = 0; ///< share of its size
    float spin = 0;   ///< degrees a second, clockwise

    void describe(Fields& f) override { f("period", period)("bob", bob)("breath", breath)("spin", spin); }
    void onFrame() override;

private:
    float lift_ = 0;
};

/// Springs an element up to its size each time that it is shown.
class UiPopIn final : public Behaviour {
public:
    float from = 0.85f;     ///< share of its size
    float duration = 0.28f; ///< seconds of real time

    void describe(Fields& f) override { f("from", from)("duration", duration); }
    void onEnable() override;
};

} // namespace toehold
