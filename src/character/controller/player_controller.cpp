/*
 * Gathers a character's input, hands it to the scheduler once a frame, and turns the camera
 * target. HandInInput reads the sources and copies the fields into the scheduler's actions; the
 * abilities then run, and OnUpdatedAbilities brings ResetActions. The look bypasses the abilities:
 * onLateFrame adds it to the yaw and pitch kept here. On death the scheduler is stopped before the
 * body is.
 */
#include "character/controller/player_controller.h"

#include "character/components/i_capsule.h"
#include "character/components/i_mover.h"
#include "character/controller/ability_scheduler.h"

namespace toehold::Pellor::Controller {
namespace {

// A Look shorter than 0.1 doesn't turn the camera; comparing squares spares the root.
constexpr float lookThreshold = 0.01f;   // of the squared length of Look
constexpr float recoilReturnTime = 0.2f; // seconds

// Takes off one turn at most: 370 becomes 10, but 800 only 440.
float wrapOnce(float angle) { return angle < -360 ? angle + 360 : angle > 360 ? angle - 360 : angle; }

} // namespace

void PlayerController::describe(Fields& f) {
    f("CameraTarget", CameraTarget)("TopClamp", TopClamp)("BottomClamp", BottomClamp);
    f("CameraAngleOverride", CameraAngleOverride)("CameraTurnSpeed", CameraTurnSpeed);
    f("LockCameraPosition", LockCameraPosition);
}

void PlayerController::listen(Messages& m) {
    using Self = PlayerController;
    m.on("OnMove", this, &Self::OnMove).on("OnLook", this, &Self::OnLook).on("OnJump", this, &Self::OnJump);
    m.on("OnWalk", this, &Self::OnWalk).on("OnRoll", this, &Self::OnRoll).on("OnCrouch", this, &Self::OnCrouch);
    m.on("OnCrawl", this, &Self::OnCrawl).on("OnZoom", this, &Self::OnZoom);
    m.on("OnInteract", this, &Self::OnInteract).on("Die", this, &Self::Die);
}

void PlayerController::onWake() {
    _scheduler = get<AbilityScheduler>();
    // Starting from the target's own yaw keeps the camera from swinging round in the first late
    // frame.
    if (CameraTarget) _cameraYaw = yawOf(CameraTarget->rotation());
}

void PlayerController::onEnable() { _scheduler->OnUpdatedAbilities.subscribe(this, &PlayerController::ResetActions); }

void PlayerController::onDisable() {
    if (_scheduler) _scheduler->OnUpdatedAbilities.unsubscribe(this);
}

void PlayerController::onFrame() {
    if (!_scheduler) return;
    if (recoil_ > 0) recoil_ = smoothDamp(recoil_, 0, recoilReturnVel, recoilReturnTime, deltaTime());
    HandInInput();
}

void PlayerController::HandInInput() {
    const std::uint64_t frame = world().clock().frame;
    // The scheduler and onFrame both come here; the first in a frame does the work, and the second
    // finds the frame already stored.
    if (!_scheduler || std::exchange(handedIn_, frame) == frame) return;
    // Read before handing over, so that the abilities act on this frame's input and not on the last frame's.
    LegacyInput();
    copyTo(_scheduler->characterActions);
}

void PlayerController::copyTo(Abilities::CharacterActions& actions) const {
    actions.move = Move;
    actions.jump = Jump;
    actions.walk = Walk;
    actions.roll = Roll;
    actions.crouch = Crouch;
    actions.interact = Interact;
    actions.crawl = Crawl;
    actions.zoom = Zoom;
}

void PlayerController::onLateFrame() {
    if (squaredLength(Look) >= lookThreshold && !LockCameraPosition) {
        _cameraYaw += Look.x * CameraTurnSpeed.x * deltaTime();
        _cameraPitch += Look.y * CameraTurnSpeed.y * deltaTime();
    }
    _cameraYaw = wrapOnce(_cameraYaw);
    _cameraPitch = glm::clamp(wrapOnce(_cameraPitch), BottomClamp, TopClamp);
    // The override is added after the clamp, so it shifts the view without using up the pitch's
    // range.
    if (CameraTarget) CameraTarget->setRotation(fromEuler(_cameraPitch + CameraAngleOverride, _cameraYaw, 0));
}

void PlayerController::Die() {
    // The scheduler is stopped first, so that it runs no ability that could move the body again
    // after StopMovement.
    _scheduler->StopScheduler();
    const Handle<Components::IMover> mover = get<Components::IMover>();
    mover->DisableGravity();
    mover->StopMovement();
    get<Components::ICapsule>()->DisableCollision();
    mover->ApplyRootMotion(Vec3(1), false);
}

} // namespace toehold::Pellor::Controller
