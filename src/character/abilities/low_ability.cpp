#include "character/abilities/low_ability.h"

#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

void LowAbility::onStart() {
    BodyAbility::onStart();
    _defaultCapsuleHeight = _capsule->GetCapsuleHeight();
    _defaultCapsuleRadius = _capsule->GetCapsuleRadius();
}

void LowAbility::onFrame() {
    BodyAbility::onFrame();
    standIfThereIsRoom();
}

void LowAbility::Shrink(float height) {
    for (LowAbility* other : object().getAll<LowAbility>()) other->wantsToStand_ = false;
    _capsule->SetCapsuleSize(height, _capsule->GetCapsuleRadius());
}

void LowAbility::OnStopAbility() {
    wantsToStand_ = true;
    standIfThereIsRoom();
}

// A capsule that grew under a ceiling, as at a jump or the end of a roll, would be squeezed into the floor and jam.
void LowAbility::standIfThereIsRoom() {
    if (!wantsToStand_) return;
    constexpr float slack = 0.02f; // m; a wall that it leans on is no ceiling
    const float radius = _capsule->GetCapsuleRadius() - slack;
    const Capsule head = Capsule::sphere(object().position() + axis::up * (_capsule->GetCapsuleHeight() / 2), radius);
    const float rise = _defaultCapsuleHeight - _capsule->GetCapsuleHeight() / 2 - radius;
    if (physics().cast(head, axis::up, rise, Filter::obstaclesOf(object(), object().layer()))) return;
    wantsToStand_ = false;
    _capsule->ResetCapsuleSize();
}

// Otherwise a roll begun at an edge would leave the character a metre tall for good.
void LowAbility::OnCutShort(AbstractAbility& next) {
    if (!dynamic_cast<LowAbility*>(&next)) OnStopAbility();
}

bool LowAbility::HasCeiling(float reach, float above, LayerMask layers) const {
    const Vec3 feet = object().position();
    const Hit hit =
        physics().cast(Capsule::sphere(feet, _defaultCapsuleRadius), axis::up, reach, {layers, Triggers::Ignore});
    return hit && hit.point.y - feet.y > above;
}

} // namespace toehold::Pellor::Abilities
