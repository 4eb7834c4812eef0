#pragma once

#include "scene/behaviour.h"

namespace toehold {

class GameManager;
class MultiplayerHandler;
class NetworkPlayer;
class VirtualCamera;
namespace Keswin {
class FixedTouchField;
}

/// Lends a finished player's camera to those who are still racing, one at a time.
class SpectatorModeScript final : public Behaviour {
public:
    static constexpr float _threshold = 0.01f; ///< the least squared look that turns the camera

    Handle<MultiplayerHandler> multiplayerhandler;
    Handle<GameManager> gamemanager;
    int currentSpectorID = 0; ///< index into `players`
    Vec3 dampingvalue{0.5f};  ///< seconds
    float distancevalue = 7;  ///< metres
    Handle<VirtualCamera> virtualcam;
    bool PauseMode = false; ///< nobody is left to watch
    float _cameraYaw = 0;   ///< degrees, as are the next four
    float _cameraPitch = 0;
    float TopClamp = 55;
    float BottomClamp = 20;
    float CameraAngleOverride = 0;
    Vec2 CameraTurnSpeed{50, -50}; ///< degrees a second for each unit of look
    bool LockCameraPosition = false;
    bool useGyro = false;
    bool MobileInput = true;
    Handle<Keswin::FixedTouchField> touchfield;
    Vec2 Look{0};

    void describe(Fields& f) override;

    /// The match's own list.
    std::vector<Handle<NetworkPlayer>>& players() const;
    /// Watches the first racer at or after `id`, if there is one.
    void ChangeSpector(int id);
    /// Removes the entry of a player who has gone.
    bool isSpectable(int id);
    void UpdateSpatatorRuntime();
    void UpdateGyroSetting();
    void UpdateCamValue();
    void CameraRotation();
    static float ClampAngle(float angle, float min, float max);

private:
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override { CameraRotation(); }
};

} // namespace toehold
