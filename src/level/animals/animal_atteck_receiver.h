#pragma once

#include "core/event.h"
#include "level/atteck_type.h"
#include "scene/behaviour.h"

namespace toehold {

/// Marks something that animals can see and hit.
class AnimalAtteckReceiver final : public Behaviour {
public:
    bool isStunned = false;
    Event<AtteckType, Object&, float> OnReceiveAtteck; ///< the kind of hit, the attacker, and the seconds of stun

    void AnimalAtteck(AtteckType type, Object& target, float duratoin);

private:
    void normal() { isStunned = false; }
};

} // namespace toehold
