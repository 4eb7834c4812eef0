/*
 * Pausing sets the time scale to 0 and releases the mouse; resuming sets it to 1 and captures the
 * mouse only if it was captured at the start.
 */
#include "character/components/pause_component.h"

#include "input/input.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(PauseComponent);

void PauseComponent::onStart() { mouseWasCaptured_ = input().mouseCaptured; }

void PauseComponent::OnPause(bool paused) {
    _isPaused = paused;
    world().clock().timeScale = paused ? 0 : 1;
    if (pauseMenu) pauseMenu->setActive(paused);
    input().mouseCaptured = !paused && mouseWasCaptured_;
}

void PauseComponent::MobilePause(bool pressed) {
    if (pressed) OnPause(!_isPaused);
}

} // namespace toehold::Pellor::Components
