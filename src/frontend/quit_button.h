#pragma once

#include "scene/component.h"

namespace toehold {

/// Ends the game when the button on its object is pressed.
class QuitButton final : public Component {
private:
    void onWake() override;
};

} // namespace toehold
