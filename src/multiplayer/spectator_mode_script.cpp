/*
 * Picks a racer from the match's list as the target of the local player's camera, and turns that
 * camera by mouse, touch or gyroscope. Each frame first checks that the racer can still be
 * watched, moving on if not, and then reads the look; the late frame turns the look into yaw and
 * pitch. The list belongs to the match, but entries whose player has gone are erased from it here,
 * so an index can come to mean another racer.
 */
#include "multiplayer/spectator_mode_script.h"

#include "character/components/camera_target_follow.h"
#include "character/controller/fixed_touch_field.h"
#include "character/controller/look_speed.h"
#include "data/pdata.h"
#include "graphics/third_person_follow.h"
#include "graphics/virtual_camera.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/network_player.h"
#include "ui/button.h"

#include <limits>

namespace toehold {

TOEHOLD_COMPONENT(SpectatorModeScript);

void SpectatorModeScript::describe(Fields& f) {
    f("dampingvalue", dampingvalue)("distancevalue", distancevalue);
    f("TopClamp", TopClamp)("BottomClamp", BottomClamp)("CameraAngleOverride", CameraAngleOverride);
    f("CameraTurnSpeed", CameraTurnSpeed)("LockCameraPosition", LockCameraPosition);
}

std::vector<Handle<NetworkPlayer>>& SpectatorModeScript::players() const { return multiplayerhandler->allplayerlist; }

void SpectatorModeScript::onStart() {
    multiplayerhandler = MultiplayerHandler::instance;
    gamemanager = GameManager::ins;
    virtualcam = multiplayerhandler->virtualCamera;
    touchfield = gamemanager->spectormodepanel.touchfield;
    gamemanager->spectormodepanel.ChangeSpectorBtn->onClick.subscribe(this,
                                                                      [this] { ChangeSpector(currentSpectorID + 1); });
    MobileInput = gamemanager->MobileInput;
    ChangeSpector(0);
    // The target has gone with the player if the connection was lost after the finish.
    if (const auto target = multiplayerhandler->localplayer_camparent) {
        // Starting from the target's present direction keeps the view from swinging round in the
        // first late frame.
        _cameraYaw = yawOf(target->object().rotation());
        target->SetupSpetatorMode();
    }
    UpdateGyroSetting();
    UpdateCamValue();
}

void SpectatorModeScript::onFrame() {
    UpdateSpatatorRuntime();
    // `Look` is a rate, not a distance, because CameraRotation multiplies it by the frame time.
    Look = MobileInput ? touchfield->look() : Pellor::Controller::lookSpeed(input().mouseDelta(), deltaTime());
    if (!MobileInput || !useGyro) return;
    const Vec3 rate = input().rotationRate();
    log::info("({:.2f}, {:.2f}, {:.2f})", rate.x, rate.y, rate.z);
    Look += Vec2(-rate.y, rate.x);
}

void SpectatorModeScript::ChangeSpector(int id) {
    // The old index is kept so that it can be put back if nobody can be watched.
    const int before = std::exchange(currentSpectorID, id);
    // Failures are limited to three more than the list holds, so the search goes right round from
    // any valid index: from 2 in a list of four it tries 2, 3, 0, 1 and then 2, 3, 0 again.
    // Removals aren't counted, but each shortens the list, so the loop still ends.
    for (std::size_t failures = 0; !players().empty() && failures < players().size() + 3;) {
        if (currentSpectorID >= std::ssize(players())) currentSpectorID = 0;
        const std::size_t count = players().size();
        if (isSpectable(currentSpectorID)) {
            log::info("old spector ID {}  new spector ID {}", id, currentSpectorID);
            multiplayerhandler->localplayer_camparent->ChangeTarget(
                &players()[static_cast<std::size_t>(currentSpectorID)]->object());
            return;
        }
        // When an entry is removed, the next one takes its index.
        if (players().size() < count) continue;
        ++currentSpectorID;
        ++failures;
    }
    currentSpectorID = before;
}

bool SpectatorModeScript::isSpectable(int id) {
    if (id < 0 || id >= std::ssize(players())) return false;
    const auto entry = players().begin() + id;
    // A player who exists but isn't active keeps the entry; only an empty handle is erased.
    if (*entry) return (*entry)->isActive;
    players().erase(entry);
    // Set when the last entry goes, which stops the search in UpdateSpatatorRuntime from running
    // each frame.
    if (players().empty()) PauseMode = true;
    return false;
}

void SpectatorModeScript::UpdateSpatatorRuntime() {
    // From the same index: it holds either a finisher, who is passed over, or the successor of one who has left.
    if (!PauseMode && !isSpectable(currentSpectorID)) ChangeSpector(currentSpectorID);
}

void SpectatorModeScript::UpdateGyroSetting() {
    useGyro = PDATA::UseGyro;
    if (useGyro) input().gyroscopeOn = true;
}

void SpectatorModeScript::UpdateCamValue() {
    const auto follower = virtualcam->get<ThirdPersonFollow>();
    if (!follower) return;
    follower->cameraDistance = distancevalue;
    follower->damping = dampingvalue;
}

void SpectatorModeScript::CameraRotation() {
    const auto target = multiplayerhandler->localplayer_camparent;
    if (!target) return;
    // The threshold is for the squared length, so 0.01 stands for a look of 0.1.
    if (squaredLength(Look) >= _threshold && !LockCameraPosition) {
        _cameraYaw += Look.x * CameraTurnSpeed.x * deltaTime();
        _cameraPitch += Look.y * CameraTurnSpeed.y * deltaTime();
    }
    // The limits are the widest a float has, so for yaw the call only takes off a turn past 360
    // degrees either way.
    _cameraYaw = ClampAngle(_cameraYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    _cameraPitch = ClampAngle(_cameraPitch, BottomClamp, TopClamp);
    // The override is added after the clamp, so the final pitch can lie outside BottomClamp and
    // TopClamp.
    target->object().setRotation(fromEuler(_cameraPitch + CameraAngleOverride, _cameraYaw, 0));
}

// Takes off one turn at most before clamping: 370 becomes 10, but 800 becomes 440. That is enough
// while an angle changes by less than a turn between calls.
float SpectatorModeScript::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

} // namespace toehold
