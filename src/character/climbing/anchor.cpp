#include "character/climbing/anchor.h"

#include "scene/world.h"

namespace toehold::Pellor::Climbing {

void Anchor::place(Object* carrier, Vec3 position, Quat rotation) {
    carrier_ = carrier;
    world_ = {position, rotation};
    if (carrier) local_ = world_.relativeTo(carrier->transform());
}

void Anchor::follow() {
    constexpr float fastestRide = 60; // m/s; any faster, and the carrier was put somewhere else
    if (!carrier_) return;
    const Transform carried = carrier_->transform() * local_;
    if (distance(carried.position, world_.position) > fastestRide * deltaTime()) return detach();
    world_ = carried;
}

} // namespace toehold::Pellor::Climbing
