/*
 * Loads scenes by name, at once on request or after a delay for a restart.
 */
#include "character/controller/level_controller.h"

#include "scene/scenes.h"

namespace toehold::Pellor::Controller {

TOEHOLD_COMPONENT(LevelController);

void LevelController::listen(Messages& m) {
    m.on("LoadScene", this, &LevelController::LoadScene).on("RestartLevel", this, &LevelController::RestartLevel);
}

void LevelController::LoadScene(const std::string& name) { scenes().load(name); }

void LevelController::RestartLevel() {
    // Further requests during the delay are dropped, so one timer runs at a time.
    if (std::exchange(_isRestartingLevel, true)) return;
    after(delayToRestartLevel, [this] {
        LoadScene(scenes().currentName());
        _isRestartingLevel = false;
    });
}

} // namespace toehold::Pellor::Controller
