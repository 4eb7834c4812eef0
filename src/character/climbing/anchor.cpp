#include "character/climbing/anchor.h"

namespace toehold::Pellor::Climbing {

void Anchor::place(Object* carrier, Vec3 position, Quat rotation) {
    carrier_ = carrier;
    world_ = {position, rotation};
    if (carrier) local_ = world_.relativeTo(carrier->transform());
}

void Anchor::follow() {
    constexpr float farthestRide = 1; // m in one frame
    if (!carrier_) return;
    const Transform carried = carrier_->transform() * local_;
    if (distance(carried.position, world_.position) > farthestRide) return detach();
    world_ = carried;
}

} // namespace toehold::Pellor::Climbing
