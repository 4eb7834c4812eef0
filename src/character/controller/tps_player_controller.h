#pragma once

#include "character/controller/player_controller.h"

namespace toehold::Pellor::Controller {

/// An input controller that reads the keyboard and the mouse directly, for a scene without on-screen controls.
class TPSPlayerController final : public PlayerController {
public:
    bool hideCursor = true;

    void describe(Fields& f) override { PlayerController::describe(f("hideCursor", hideCursor)); }
    void LegacyInput() override;

private:
    void onWake() override;
};

} // namespace toehold::Pellor::Controller
