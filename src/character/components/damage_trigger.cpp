/*
 * Deals DamagePoints to an entering collider that has an IDamage, unless its tag is ignored; an
 * empty ignoreTag spares nothing.
 */
#include "character/components/damage_trigger.h"

#include "physics/collider.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(DamageTrigger);

void DamageTrigger::onTriggerEnter(Collider& other) {
    if (!ignoreTag.empty() && other.object().tag == ignoreTag) return;
    if (const Handle<IDamage> victim = other.get<IDamage>()) victim->Damage(DamagePoints);
}

} // namespace toehold::Pellor::Components
