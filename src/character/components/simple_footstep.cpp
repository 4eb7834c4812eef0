/*
 * Plays a footstep only above half weight, so of two clips blended at 0.6 and 0.4 just the first
 * sounds.
 */
#include "character/components/simple_footstep.h"

#include "animation/animator.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(SimpleFootstep);

void SimpleFootstep::listen(Messages& m) { m.on("Footstep", this, &SimpleFootstep::Footstep); }

void SimpleFootstep::Footstep(const AnimationEvent& evt) {
    if (evt.weight > 0.5f) footstepAudioSource->play();
}

} // namespace toehold::Pellor::Components
