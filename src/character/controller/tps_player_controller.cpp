#include "character/controller/tps_player_controller.h"

#include "input/input.h"

namespace toehold::Pellor::Controller {

TOEHOLD_COMPONENT(TPSPlayerController);

void TPSPlayerController::onWake() {
    PlayerController::onWake();
    input().mouseCaptured = hideCursor;
}

void TPSPlayerController::LegacyInput() {
    const Input& devices = input();
    Move = devices.moveAxes();
    Look = lookSpeed(devices.mouseDelta(), deltaTime()) * lookPerMousePixel;
    Walk = devices.isHeld(Key::Alt);
    Crouch = devices.isHeld(Key::C);
    Zoom = devices.wentDown(Key::MouseRight);
    // A press sent as a message since the last frame counts as well as a key, until the abilities have seen it.
    Jump |= devices.wentDown(Key::Space);
    Roll |= devices.wentDown(Key::Shift);
    Crawl |= devices.wentDown(Key::Z);
    Interact |= devices.wentDown(Key::E);
}

} // namespace toehold::Pellor::Controller
