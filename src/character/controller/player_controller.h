#pragma once

#include "character/controller/character_actions.h"
#include "character/controller/look_speed.h"
#include "scene/behaviour.h"

namespace toehold::Pellor {
class AbilityScheduler;
}

namespace toehold::Pellor::Controller {

/// What every input controller does: it hands its inputs to the abilities, and turns the camera's target.
class PlayerController : public Behaviour {
public:
    Handle<Object> CameraTarget;
    float TopClamp = 70;            ///< degrees; the furthest that the camera looks down
    float BottomClamp = -30;        ///< degrees; and up
    float CameraAngleOverride = 0;  ///< degrees added to the pitch
    Vec2 CameraTurnSpeed{300, 200}; ///< degrees a second of yaw and pitch, for each unit of `Look`
    bool LockCameraPosition = false;

    Vec2 Move{0};                                                     ///< x right, y forward
    Vec2 Look{0};                                                     ///< x yaw, y pitch
    bool Jump = false, Roll = false, Interact = false, Crawl = false; // one-shot
    bool Walk = false, Crouch = false, Zoom = false;                  // held

    void describe(Fields& f) override;
    void listen(Messages& m) override;

    virtual void ResetActions() { Jump = Roll = Interact = Crawl = false; }
    /// Polls the devices, in each frame just before the inputs go to the abilities.
    virtual void LegacyInput() = 0;
    /// Polls and hands the inputs to the abilities, once a frame: the controller and the scheduler both ask for it, so
    /// that whichever of them steps first in a frame, the abilities act on that frame's input.
    void HandInInput();
    float CurrentRecoil() const { return recoil_; }
    /// Turns the camera round to look along a heading, in degrees, as after the player is put somewhere new.
    void LookAlong(float yaw) { _cameraYaw = yaw; }

    virtual void OnMove(Vec2 value) { Move = value; }
    virtual void OnLook(Vec2 value) { Look = value; }
    virtual void OnJump(bool value) { Jump = value; }
    virtual void OnWalk(bool value) { Walk = value; }
    void OnRoll(bool value) { Roll = value; }
    void OnCrouch(bool value) { Crouch = value; }
    void OnCrawl(bool value) { Crawl = value; }
    void OnZoom(bool value) { Zoom = value; }
    void OnInteract(bool value) { Interact = value; }

protected:
    static constexpr float lookPerMousePixel = 0.1f; ///< of `Look`, for a pixel in a sixtieth of a second

    void onWake() override;
    virtual void copyTo(Abilities::CharacterActions& actions) const;

private:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void onLateFrame() override;
    void Die();

    Handle<AbilityScheduler> _scheduler;
    float _cameraYaw = 0; ///< degrees
    float _cameraPitch = 0;
    float recoil_ = 0;
    float recoilReturnVel = 0;
    std::uint64_t handedIn_ = ~std::uint64_t(0); ///< the frame whose input the abilities have
};

} // namespace toehold::Pellor::Controller
