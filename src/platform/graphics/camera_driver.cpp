/*
 * Moves real cameras to where the best live virtual camera would have them, once in each `Cameras`
 * phase. When the best one changes, `drive` notes the view last shown, and `blended` leads from
 * there to the new shot over `blendTime`.
 */
#include "graphics/camera_driver.h"

#include "graphics/camera.h"
#include "graphics/third_person_follow.h"
#include "scene/roster.h"

namespace toehold {
namespace {

class CameraDrivers final : public System {
    void run(Phase phase) override {
        if (phase != Phase::Cameras) return;
        for (CameraDriver* driver : Roster<CameraDriver>::all()) driver->drive(deltaTime());
    }
};

/// Among equals, the newest.
VirtualCamera* bestLiveCamera() {
    // Pairs compare by priority first, then by id: (5, 12) beats (5, 9), and both beat (4, 30).
    const auto rank = [](const VirtualCamera* camera) { return std::pair(camera->priority, camera->object().id()); };
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Roster<VirtualCamera>::all())
        if (camera->isLive() && (!best || rank(camera) > rank(best))) best = camera;
    return best;
}

} // namespace

TOEHOLD_COMPONENT(CameraDriver);

void CameraDriver::describe(Fields& f) { f("blendTime", blendTime); }

void CameraDriver::onEnable() {
    world().system<CameraDrivers>();
    Roster<CameraDriver>::join(this);
    // With nothing live, the first shot after enabling is a cut and not a blend from an old view.
    live_ = nullptr;
}

void CameraDriver::onDisable() { Roster<CameraDriver>::leave(this); }

void CameraDriver::drive(float deltaTime) {
    VirtualCamera* const best = bestLiveCamera();
    if (best != live_) {
        // This must read `from_` before the next line sets it. If a blend is still running, the
        // new one starts from the mixed view on the screen, held still; going back to the old
        // camera's own shot would make the picture jump.
        outgoing_ = from_ ? nullptr : live_;
        from_ = live_ ? std::optional(shown_) : std::nullopt;
        blendAge_ = 0;
        live_ = best;
        if (ThirdPersonFollow* follower = best ? best->get<ThirdPersonFollow>() : nullptr) follower->snap();
    }
    // `live_` is now empty too, so the next virtual camera to go live cuts in without a blend.
    if (!best) return;

    shown_ = blended(best->shot(deltaTime), deltaTime);
    object().setPose(shown_.position, shown_.rotation);
    if (Camera* camera = get<Camera>()) {
        camera->fieldOfView = shown_.fieldOfView;
        camera->farClip = shown_.farClip;
    }
}

Shot CameraDriver::blended(Shot shot, float deltaTime) {
    blendAge_ += deltaTime;
    // Ending here also covers a `blendTime` of 0, for which `smoothstep` has no defined result.
    if (blendAge_ >= blendTime) from_.reset();
    if (!from_) return shot;
    if (outgoing_) from_ = outgoing_->shot(deltaTime);

    // Eases in and out: with 1.2 seconds, an age of 0.3 gives 0.16 and 0.6 gives 0.5.
    const float share = glm::smoothstep(0.0f, blendTime, blendAge_);
    Vec3 position = blend(from_->position, shot.position, share);
    // Both ends are in the open, but the way between them need not be.
    if (const ThirdPersonFollow* follower = live_->get<ThirdPersonFollow>())
        position = follower->reach(live_->followed()->position(), position);
    return {position, blend(from_->rotation, shot.rotation, share), blend(from_->fieldOfView, shot.fieldOfView, share),
            blend(from_->farClip, shot.farClip, share)};
}

} // namespace toehold
