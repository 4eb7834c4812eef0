#pragma once

#include "scene/behaviour.h"

namespace toehold::Pellor::Controller {

/// Changes or restarts the scene, for the buttons and clip events that send it "LoadScene" or "RestartLevel".
class LevelController final : public Behaviour {
public:
    float delayToRestartLevel = 3; ///< seconds of game time

    void describe(Fields& f) override { f("delayToRestartLevel", delayToRestartLevel); }
    void listen(Messages& m) override;

    void LoadScene(const std::string& name);

private:
    void RestartLevel();

    bool _isRestartingLevel = false;
};

} // namespace toehold::Pellor::Controller
