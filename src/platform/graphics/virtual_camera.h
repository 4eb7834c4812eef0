#pragma once

#include "scene/component.h"
#include "scene/layers.h"

#include <string>

namespace toehold {

class Animator;

/// Where a camera is and what it takes in.
struct Shot {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 55;
    float farClip = 900;
};

/// A point of view that the `CameraDriver` can give to the real camera: its object's pose, or a follower's.
class VirtualCamera final : public Component {
public:
    int priority = 10;      ///< the highest of the live cameras is shown
    float fieldOfView = 55; ///< degrees
    float farClip = 900;    ///< metres
    Handle<Object> follow;  ///< for a `ThirdPersonFollow` beside it; if unset, that of the state-driven camera above

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// False while it has nothing to follow, or a state-driven camera above it is off or has chosen another.
    bool isLive() const;
    Handle<Object> followed() const;
    Shot shot(float deltaTime);
};

/// Chooses among the virtual cameras beneath it by the state of an animator.
class StateDrivenCamera final : public Component {
public:
    struct Choice {
        std::string state;
        Handle<VirtualCamera> camera;

        void describe(Fields& f) { f.required("state", state).required("camera", camera); }
    };

    Handle<Object> follow;
    Handle<Animator> animator;
    std::vector<Choice> choices; ///< the first also serves for every state that has none

    void describe(Fields& f) override;

    Handle<VirtualCamera> chosen() const;
};

} // namespace toehold
