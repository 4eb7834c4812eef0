/*
 * Turns touch, mouse, gyroscope and input messages into the fields that the base class hands to
 * the abilities. LegacyInput, called by HandInInput at most once a frame, polls look and movement,
 * while jumps arrive between polls, by message or by a tap on the screen. The pause flags gate
 * both routes, and MobileInput, set in SetupControls, decides which devices count.
 */
#include "character/controller/cs_player_controller.h"

#include "character/controller/fixed_touch_field.h"
#include "data/pdata.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "ui/joystick.h"

namespace toehold::Pellor::Controller {

TOEHOLD_COMPONENT(CSPlayerController);

namespace {

constexpr float jumpMemory = 0.3f; // seconds

} // namespace

void CSPlayerController::listen(Messages& m) {
    PlayerController::listen(m);
    m.on("OnDrop", this, &CSPlayerController::OnDrop);
}

void CSPlayerController::onStart() {
    gameManager = GameManager::ins;
    // In a race the controls are bound only once this copy turns out to be the player's own.
    if (gameManager && gameManager->mod != GameMod::Multiplayer) SetupControls();
}

void CSPlayerController::SetupControls() {
    if (!gameManager) gameManager = GameManager::ins;
    MobileInput = gameManager->MobileInput;
    if (MobileInput) {
        joystick = gameManager->gameplay.joystick;
        touchfield = gameManager->gameplay.touchfield;
        // The game manager keeps this callback and may outlive the character, so it captures a
        // handle and tests it before the call.
        gameManager->onClickJump = [self = Handle(this)] {
            if (self) self->OnClickJump();
        };
    }
    UpdateGyroSetting();
}

void CSPlayerController::UpdateGyroSetting() {
    useGyro = PDATA::UseGyro;
    if (useGyro) input().gyroscopeOn = true;
}

void CSPlayerController::copyTo(Abilities::CharacterActions& actions) const {
    PlayerController::copyTo(actions);
    actions.fart = Fart;
    actions.drop = Drop;
}

void CSPlayerController::ResetActions() {
    PlayerController::ResetActions();
    Drop = false;
}

void CSPlayerController::LegacyInput() {
    if (!pauseInputs || readLookInput) Look = readLook();
    if (pauseInputs) return;

    Move = MobileInput ? joystick->direction() : input().moveAxes();
    if (MobileInput && Jump) {
        // Counts a tap down: with frames of 0.2 s, 0.3 falls to 0.1, which keeps the jump, then to
        // -0.1, which drops it.
        jumpautodisable -= deltaTime();
        Jump = jumpautodisable >= 0;
    }
}

Vec2 CSPlayerController::readLook() const {
    if (!MobileInput) return lookSpeed(input().mouseDelta(), deltaTime()) * lookPerMousePixel;
    const Vec3 rate = useGyro ? input().rotationRate() : Vec3(0);
    // Turning the device about its y axis looks sideways, and about its x axis up or down.
    return touchfield->look() + Vec2(-rate.y, rate.x);
}

void CSPlayerController::PauseInput(bool pause) {
    if (pause) ClearInputs();
    // ClearInputs has just turned this off, so it must be set afterwards for the player to look
    // around while paused.
    readLookInput = true;
    pauseInputs = pause;
}

void CSPlayerController::ClearInputs() {
    Move = Look = Vec2(0);
    Jump = false;
    pauseInputs = true;
    readLookInput = false;
}

void CSPlayerController::OnMove(Vec2 value) {
    if (!MobileInput && !pauseInputs) Move = value;
}

void CSPlayerController::OnLook(Vec2 value) {
    if (!MobileInput && !pauseInputs) Look = value;
}

void CSPlayerController::OnJump(bool value) {
    if (!MobileInput && !pauseJump && !pauseInputs) Jump = value;
}

void CSPlayerController::OnWalk(bool value) {
    if (!MobileInput) Walk = value;
}

void CSPlayerController::OnClickJump() {
    if (pauseJump || pauseInputs) return;
    Jump = true;
    jumpautodisable = jumpMemory;
}

} // namespace toehold::Pellor::Controller
