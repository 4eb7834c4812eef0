#pragma once

#include "scene/component.h"

namespace toehold {

/// Passes on the events that end its object's "on" and "off" animations.
class AnimationEventTrigger final : public Component {
public:
    Event<> OnTriggerEventON;
    Event<> OnTriggerEventOFF;

    void listen(Messages& m) override;

    void OnTriggerON() { OnTriggerEventON(); }
    void OnTriggerOFF() { OnTriggerEventOFF(); }
};

} // namespace toehold
