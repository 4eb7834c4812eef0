#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Label;

/// Shows the smoothed frame rate.
class FpsMeter final : public Behaviour {
public:
    Handle<Label> fpstext;           ///< with none, it writes on the screen by itself
    Vec4 textRect{180, 44, 300, 80}; ///< where it does: left, top, width, height

    void describe(Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;

    float deltaTime = 0; ///< seconds, smoothed
    std::string fpsValue;
};

} // namespace toehold
