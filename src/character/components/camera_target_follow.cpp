/*
 * Detaches from the parent at wake and then copies only its position, plus a fixed offset, in the
 * chosen update step.
 */
#include "character/components/camera_target_follow.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(CameraTargetFollow);

void CameraTargetFollow::onWake() {
    _follow = object().parent();
    // Read before detaching, while it is still relative to the parent.
    _offset = object().localPosition();
    object().setParent(nullptr);
}

void CameraTargetFollow::SetupSpetatorMode() {
    SpetatorMode = true;
    updateMode = UpdateMode::LateFrame;
}

void CameraTargetFollow::follow(UpdateMode step) {
    // Without a target it removes itself, unless it is spectating.
    if (!_follow && !SpetatorMode) object().destroy();
    if (!_follow || step != updateMode) return;
    const Vec3 place = _follow->position() + _offset;
    // Computed once; smoothingShare turns it into a share for each frame's length.
    static const float glideRate = rateOfShareAt60(smoothness / 60);
    object().setPosition(SpetatorMode ? blend(object().position(), place, smoothingShare(glideRate, deltaTime()))
                                      : place);
}

} // namespace toehold::Pellor::Components
