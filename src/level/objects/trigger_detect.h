#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// Tells another component who steps into its trigger and out of it.
class TriggerDetect final : public Behaviour {
public:
    Event<Object&> OnEnter;
    Event<Object&> OnExit;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace toehold
