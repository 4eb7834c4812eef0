#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// The one zone that moves from checkpoint to checkpoint.
class CheckPointTrigger final : public Behaviour {
public:
    Event<> OnTrigger;

    void onTriggerEnter(Collider&) override;

private:
    float triggercooldown = 0; ///< game time before which entries are ignored
};

} // namespace toehold
