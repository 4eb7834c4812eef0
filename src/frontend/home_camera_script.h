#pragma once

#include "scene/behaviour.h"
#include "tween/tween.h"

namespace toehold {

/// The camera of the character preview. It steps back to fit a monster in.
class HomeCameraScript final : public Behaviour {
public:
    static inline Handle<HomeCameraScript> ins;

    Vec3 CamLongDistancePos{0};
    Vec3 CamLongRot{0}; ///< Euler angles, degrees

    void describe(Fields& f) override { f("CamLongDistancePos", CamLongDistancePos)("CamLongRot", CamLongRot); }

    void SetLongCam(bool LongCam);

private:
    void onWake() override { ins = this; }
    void onStart() override;

    Vec3 CamNormalPos{0};
    Vec3 CamNormalRot{0};
    Tween camTweenPos, camTweenRot;
};

} // namespace toehold
