#include "level/birds/bird_tags.h"
#include "physics/collider.h"
#include "scene/behaviour.h"
#include "scene/component_registry.h"

namespace toehold {

/// Scares off the birds that enter its trigger. Crows carry one, and so does the player.
class pirro_CrowProximity final : public Behaviour {
    void onTriggerEnter(Collider& other) override {
        if (other.object().tag == birdTags::bird) other.object().send("CrowIsClose");
    }
};

TOEHOLD_COMPONENT(pirro_CrowProximity);

} // namespace toehold
