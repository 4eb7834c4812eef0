#include "character/controller/cs_player_controller.h"

#include "character/components/i_capsule.h"
#include "character/components/i_mover.h"
#include "character/controller/ability_scheduler.h"
#include "character/controller/fixed_touch_field.h"
#include "data/pdata.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "ui/joystick.h"

namespace toehold::Pellor::Controller {

TOEHOLD_COMPONENT(CSPlayerController);

namespace {

constexpr float lookThreshold = 0.01f; // of the squared length of Look
constexpr float lookPerMousePixel = 0.1f;
constexpr float jumpMemory = 0.3f;       // seconds
constexpr float recoilReturnTime = 0.2f; // seconds

float wrapOnce(float angle) { return angle < -360 ? angle + 360 : angle > 360 ? angle - 360 : angle; }

} // namespace

void CSPlayerController::describe(Fields& f) {
    f("CameraTarget", CameraTarget)("TopClamp", TopClamp)("BottomClamp", BottomClamp);
    f("CameraAngleOverride", CameraAngleOverride)("CameraTurnSpeed", CameraTurnSpeed);
    f("LockCameraPosition", LockCameraPosition);
}

void CSPlayerController::listen(Messages& m) {
    using Self = CSPlayerController;
    m.on("OnMove", this, &Self::OnMove).on("OnLook", this, &Self::OnLook).on("OnJump", this, &Self::OnJump);
    m.on("OnWalk", this, &Self::OnWalk).on("OnRoll", this, &Self::OnRoll).on("OnCrouch", this, &Self::OnCrouch);
    m.on("OnCrawl", this, &Self::OnCrawl).on("OnZoom", this, &Self::OnZoom).on("OnDrop", this, &Self::OnDrop);
    m.on("OnInteract", this, &Self::OnInteract).on("Die", this, &Self::Die);
}

void CSPlayerController::onWake() {
    _scheduler = get<AbilityScheduler>();
    if (CameraTarget) _cameraYaw = yawOf(CameraTarget->rotation());
}

void CSPlayerController::onEnable() {
    _scheduler->OnUpdatedAbilities.subscribe(this, &CSPlayerController::ResetActions);
}

void CSPlayerController::onDisable() {
    if (_scheduler) _scheduler->OnUpdatedAbilities.unsubscribe(this);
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

void CSPlayerController::onFrame() {
    if (!_scheduler) return;
    Abilities::CharacterActions& actions = _scheduler->characterActions;
    actions.move = Move;
    actions.jump = Jump;
    actions.fart = Fart;
    actions.walk = Walk;
    actions.roll = Roll;
    actions.crouch = Crouch;
    actions.interact = Interact;
    actions.crawl = Crawl;
    actions.drop = Drop;
    actions.zoom = Zoom;

    if (recoil_ > 0) recoil_ = smoothDamp(recoil_, 0, recoilReturnVel, recoilReturnTime, deltaTime());
    LegacyInput();
}

void CSPlayerController::LegacyInput() {
    if (!pauseInputs || readLookInput) Look = readLook();
    if (pauseInputs) return;

    Move = MobileInput ? joystick->direction() : input().moveAxes();
    if (MobileInput && Jump) {
        jumpautodisable -= deltaTime();
        Jump = jumpautodisable >= 0;
    }
}

Vec2 CSPlayerController::readLook() const {
    if (!MobileInput) return input().mouseDelta() * lookPerMousePixel;
    const Vec3 rate = useGyro ? input().rotationRate() : Vec3(0);
    return touchfield->Look + Vec2(-rate.y, rate.x);
}

void CSPlayerController::onLateFrame() {
    if (squaredLength(Look) >= lookThreshold && !LockCameraPosition) {
        _cameraYaw += Look.x * CameraTurnSpeed.x * deltaTime();
        _cameraPitch += Look.y * CameraTurnSpeed.y * deltaTime();
    }
    _cameraYaw = wrapOnce(_cameraYaw);
    _cameraPitch = glm::clamp(wrapOnce(_cameraPitch), BottomClamp, TopClamp);
    if (CameraTarget) CameraTarget->setRotation(fromEuler(_cameraPitch + CameraAngleOverride, _cameraYaw, 0));
}

void CSPlayerController::ResetActions() { Jump = Roll = Interact = Crawl = Drop = false; }

void CSPlayerController::PauseInput(bool pause) {
    if (pause) ClearInputs();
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

void CSPlayerController::Die() {
    _scheduler->StopScheduler();
    const Handle<Components::IMover> mover = get<Components::IMover>();
    mover->DisableGravity();
    mover->StopMovement();
    get<Components::ICapsule>()->DisableCollision();
    mover->ApplyRootMotion(Vec3(1), false);
}

} // namespace toehold::Pellor::Controller
