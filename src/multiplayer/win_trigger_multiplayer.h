#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// The finish of a race map.
class WinTriggerMultiplayer final : public Behaviour {
public:
    /// Metres beyond the line at which a racer's last known place may still lie when it crosses: its body, and a
    /// third of a second at a sprint or more, for a state that came late or was lost on the way.
    static constexpr float reach = 5;

    /// Whether a racer last seen there may have touched a finish line of this map.
    static bool isWithinReach(Vec3 position);

    void onTriggerEnter(Collider& other) override;
};

} // namespace toehold
