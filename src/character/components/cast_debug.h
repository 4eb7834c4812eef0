#pragma once

#include "scene/behaviour.h"

#include <deque>

namespace toehold::Pellor::Debugging {

/// Shows the casts of the abilities beside it as wire shapes, while it is enabled. It has no effect on play.
class CastDebug final : public Behaviour {
public:
    struct Sphere {
        Vec3 center;
        float radius;
        Color color;
        float remainingTime; ///< seconds
    };

    struct Capsule {
        Vec3 bot, top; ///< the centres of its end spheres
        float radius;
        Color color;
        float remainingTime;
    };

    struct Label {
        std::string label;
        Vec3 center;
        Color color;
        float remainingTime;
    };

    static constexpr size_t capacity = 256; ///< of each queue; the oldest shape makes room

    std::deque<Sphere> sphereGizmosQueue;
    std::deque<Capsule> capsuleGizmosQueue;
    std::deque<Label> labelGizmos; ///< kept for a debugger, never drawn

    /// Each is drawn at least once, whatever its duration. While it is disabled nothing is queued.
    void DrawSphere(Vec3 center, float radius, Color color, float duration);
    void DrawCapsule(Vec3 p1, Vec3 p2, float radius, Color color, float duration);
    void DrawLabel(std::string_view text, Vec3 position, Color color, float duration);

private:
    void onLateFrame() override;
};

} // namespace toehold::Pellor::Debugging
