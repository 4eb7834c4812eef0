#include "level/animals/car_controller.h"

#include "character/controller/cs_player_controller.h"
#include "core/log.h"
#include "level/custom_abilityes.h"
#include "navigation/spline_follower.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "scene/component_registry.h"

namespace toehold {

TOEHOLD_COMPONENT(CarController);

void CarController::onStart() {
    if (testing) return;
    for (Component* part :
         std::initializer_list<Component*>{get<SplineFollower>(), get<Collider>(), get<RigidBody>(), this}) {
        if (!part) continue;
        part->setEnabled(false); // or it would still drive on until the end of this frame
        part->destroy();
    }
}

void CarController::onTriggerEnter(Collider& other) {
    log::info("{}", other.object().name);
    const auto player = other.get<CustomAbilityes>();
    if (!player) return;
    log::info("plyaer detected");
    if (other.get<Pellor::Controller::CSPlayerController>()->isStunned) return;
    player->StunPlayer(AtteckType::Car, object(), stunduration);
    object().send("Hit"); // a van, an anvil and a teapot each sound their own way
}

} // namespace toehold
