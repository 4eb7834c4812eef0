#pragma once

#include "scene/component.h"

namespace toehold {

class Camera;

/// Makes the Image beside it show what a camera draws into its texture. The camera rests while the image is hidden.
class CameraView final : public Component {
public:
    Handle<Camera> camera;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace toehold
