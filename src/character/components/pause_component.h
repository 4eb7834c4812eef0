#pragma once

#include "scene/behaviour.h"

namespace toehold::Pellor::Components {

/// Stops time at the "MobilePause" message, for a scene that has no hub to do so.
class PauseComponent final : public Behaviour {
public:
    Handle<Object> pauseMenu; ///< shown while paused, if set

    void describe(Fields& f) override { f("pauseMenu", pauseMenu); }
    void listen(Messages& m) override { m.on("MobilePause", this, &PauseComponent::MobilePause); }

    void OnPause(bool paused);
    void MobilePause(bool pressed);

private:
    void onStart() override;

    bool _isPaused = false;
    bool mouseWasCaptured_ = false;
};

} // namespace toehold::Pellor::Components
