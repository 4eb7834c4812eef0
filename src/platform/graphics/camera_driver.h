#pragma once

#include "graphics/virtual_camera.h"

#include <optional>

namespace toehold {

/// Gives the camera on its object the view of the best virtual camera, after all late steps.
/// While it is disabled, or no virtual camera is live, the camera is left alone.
class CameraDriver final : public Component {
public:
    float blendTime = 1.2f; ///< seconds from one virtual camera to the next

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    void drive(float deltaTime);

private:
    Shot blended(Shot shot, float deltaTime);

    Handle<VirtualCamera> live_;
    Handle<VirtualCamera> outgoing_; ///< goes on following during a blend
    std::optional<Shot> from_;       ///< set during a blend
    Shot shown_;
    float blendAge_ = 0; ///< seconds
};

} // namespace toehold
