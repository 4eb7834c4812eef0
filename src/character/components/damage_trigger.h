#pragma once

#include "scene/behaviour.h"

namespace toehold {

class IDamage {
public:
    virtual ~IDamage() = default;
    virtual void Damage(int damagePoints) = 0;
};

namespace Pellor::Components {

/// Hurts whatever enters it and can be hurt.
class DamageTrigger final : public Behaviour {
public:
    int DamagePoints = 50;
    std::string ignoreTag; ///< objects with this tag are spared

    void describe(Fields& f) override { f("DamagePoints", DamagePoints)("ignoreTag", ignoreTag); }
    void onTriggerEnter(Collider& other) override;
};

} // namespace Pellor::Components
} // namespace toehold
