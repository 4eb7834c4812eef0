#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// The finish of a race map.
class WinTriggerMultiplayer final : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace toehold
