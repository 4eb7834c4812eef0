/*
 * Sets isStunned before it tells the listeners of a hit, and clears it once the given seconds have
 * passed.
 */
#include "level/animals/animal_atteck_receiver.h"

#include "scene/component_registry.h"

namespace toehold {

TOEHOLD_COMPONENT(AnimalAtteckReceiver);

void AnimalAtteckReceiver::AnimalAtteck(AtteckType type, Object& target, float duratoin) {
    isStunned = true;
    OnReceiveAtteck(type, target, duratoin);
    after(duratoin, &AnimalAtteckReceiver::normal);
}

} // namespace toehold
