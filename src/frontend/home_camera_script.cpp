/*
 * Moves the camera between its starting pose and a configured distant one.
 */
#include "frontend/home_camera_script.h"

namespace toehold {

TOEHOLD_COMPONENT(HomeCameraScript);

void HomeCameraScript::onStart() {
    // SetLongCam(false) returns to this pose, so it must be read before any tween moves the
    // camera.
    CamNormalPos = object().position();
    CamNormalRot = toEuler(object().rotation());
}

void HomeCameraScript::SetLongCam(bool LongCam) {
    constexpr float seconds = 0.5f;
    // An unfinished move would otherwise compete with the new one.
    camTweenPos.kill();
    camTweenRot.kill();
    camTweenPos =
        tweenPosition(*this, object(), LongCam ? CamLongDistancePos : CamNormalPos, seconds).ease(Ease::InOutFlash);
    camTweenRot =
        tweenRotation(*this, object(), fromEuler(LongCam ? CamLongRot : CamNormalRot), seconds).ease(Ease::InOutFlash);
}

} // namespace toehold
