/*
 * Announces an entry to the subscribers of OnTrigger, then ignores further entries for two seconds
 * of game time.
 */
#include "level/check_point_trigger.h"

namespace toehold {

TOEHOLD_COMPONENT(CheckPointTrigger);

void CheckPointTrigger::onTriggerEnter(Collider&) {
    if (now() < triggercooldown) return;
    triggercooldown = now() + 2;
    OnTrigger();
}

} // namespace toehold
