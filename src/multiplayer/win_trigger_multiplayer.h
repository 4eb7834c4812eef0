#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// The finish of a race map.
class WinTriggerMultiplayer final : public Behaviour {
public:
    /// Metres beyond the line at which a racer's last known place may still lie when it crosses: its body, and over
    /// half a second of sprinting that a late or lost state may not have told of yet.
    static constexpr float reach = 5;

    /// Whether a racer last seen there may have touched a finish line of this map.
    static bool isWithinReach(Vec3 position);

    void onTriggerEnter(Collider& other) override;
};

} // namespace toehold
