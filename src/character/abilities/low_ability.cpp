#include "character/abilities/low_ability.h"

#include "physics/physics.h"

namespace toehold::Pellor::Abilities {

void LowAbility::onStart() {
    BodyAbility::onStart();
    _defaultCapsuleHeight = _capsule->GetCapsuleHeight();
    _defaultCapsuleRadius = _capsule->GetCapsuleRadius();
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
