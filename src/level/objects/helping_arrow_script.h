#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// A hint that keeps its label turned to the camera, and removes itself once the player has come close.
class HelpingArrowScript final : public Behaviour {
public:
    Handle<Object> player;
    Handle<Object> playercam;
    Handle<Object> textobj;
    float DisableDistance = 0; ///< metres

    void describe(Fields& f) override;

    void DisableThis() { object().destroy(); }

private:
    void onFrame() override;
};

} // namespace toehold
