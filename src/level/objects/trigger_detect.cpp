/*
 * Passes each trigger contact on to its subscribers as the other collider's object, without
 * filtering.
 */
#include "level/objects/trigger_detect.h"

#include "physics/collider.h"

namespace toehold {

TOEHOLD_COMPONENT(TriggerDetect);

void TriggerDetect::onTriggerEnter(Collider& other) { OnEnter(other.object()); }

void TriggerDetect::onTriggerExit(Collider& other) { OnExit(other.object()); }

} // namespace toehold
