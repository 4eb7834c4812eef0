#pragma once

#include "character/climbing/climb_ability.h"
#include "playtest/climber.h"

namespace toehold::playtest {

inline const Pellor::Abilities::ClimbAbility& climbing() {
    return *Climber::object().get<Pellor::Abilities::ClimbAbility>();
}

/// The ledge that the character hangs from, ready for its next move; null at any other time.
inline const Object* heldLedge() { return climbing().isHanging() ? &climbing().CurrentCollider()->object() : nullptr; }

} // namespace toehold::playtest
