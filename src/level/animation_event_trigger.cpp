/*
 * Binds the two animation messages by name to the methods that raise the matching events.
 */
#include "level/animation_event_trigger.h"

namespace toehold {

TOEHOLD_COMPONENT(AnimationEventTrigger);

void AnimationEventTrigger::listen(Messages& m) {
    m.on("OnTriggerON", this, &AnimationEventTrigger::OnTriggerON);
    m.on("OnTriggerOFF", this, &AnimationEventTrigger::OnTriggerOFF);
}

} // namespace toehold
