#pragma once

#include "scene/behaviour.h"

namespace toehold {
class GameManager;
class Joystick;
namespace Keswin {
class FixedTouchField;
}
namespace Pellor {
class AbilityScheduler;
}
} // namespace toehold

namespace toehold::Pellor::Controller {

/// Gathers the player's input for the abilities, and turns the camera's target.
class CSPlayerController final : public Behaviour {
public:
    Handle<Object> CameraTarget;
    float TopClamp = 70;            ///< degrees; the furthest that the camera looks down
    float BottomClamp = -30;        ///< degrees; and up
    float CameraAngleOverride = 0;  ///< degrees added to the pitch
    Vec2 CameraTurnSpeed{300, 200}; ///< degrees a second of yaw and pitch, for each unit of `Look`
    bool LockCameraPosition = false;

    bool isStunned = false;   ///< no ability runs
    bool pauseInputs = false; ///< movement and jump are not read
    bool pauseJump = false;

    Vec2 Move{0}; ///< x right, y forward
    Vec2 Look{0}; ///< x yaw, y pitch
    bool Jump = false, Fart = false, Roll = false, Interact = false, Crawl = false, Drop = false; // one-shot
    bool Walk = false, Crouch = false, Zoom = false;                                              // held

    void describe(Fields& f) override;
    void listen(Messages& m) override;

    /// Binds the course's on-screen controls to this character.
    void SetupControls();
    void UpdateGyroSetting();
    /// While paused, the player can only look around.
    void PauseInput(bool pause);
    /// Reads nothing at all until `PauseInput` is next called.
    void ClearInputs();
    void ResetActions();
    void LegacyInput();
    float CurrentRecoil() const { return recoil_; }

    void OnMove(Vec2 value);
    void OnLook(Vec2 value);
    void OnJump(bool value);
    void OnWalk(bool value);
    void OnRoll(bool value) { Roll = value; }
    void OnCrouch(bool value) { Crouch = value; }
    void OnCrawl(bool value) { Crawl = value; }
    void OnZoom(bool value) { Zoom = value; }
    void OnInteract(bool value) { Interact = value; }
    void OnDrop(bool value) { Drop = value; }

private:
    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    Vec2 readLook() const;
    void OnClickJump();
    void Die();

    Handle<AbilityScheduler> _scheduler;
    Handle<GameManager> gameManager;
    Handle<Joystick> joystick;
    Handle<Keswin::FixedTouchField> touchfield;
    bool MobileInput = false;
    bool useGyro = false;
    bool readLookInput = false; ///< while the inputs are paused
    float jumpautodisable = 0;  ///< seconds until a jump that nobody took is forgotten
    float _cameraYaw = 0;       ///< degrees
    float _cameraPitch = 0;
    float recoil_ = 0;
    float recoilReturnVel = 0;
};

} // namespace toehold::Pellor::Controller
