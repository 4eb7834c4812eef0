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
    Jump = devices.wentDown(Key::Space);
    Roll = devices.wentDown(Key::Shift);
    Crawl = devices.wentDown(Key::Z);
    Zoom = devices.wentDown(Key::MouseRight);
    Interact = devices.wentDown(Key::E);
    PlayerController::copyTo(polled_);
}

void TPSPlayerController::copyTo(Abilities::CharacterActions& actions) const {
    PlayerController::copyTo(actions);
    actions.jump |= polled_.jump;
    actions.roll |= polled_.roll;
    actions.crawl |= polled_.crawl;
    actions.interact |= polled_.interact;
}

} // namespace toehold::Pellor::Controller
