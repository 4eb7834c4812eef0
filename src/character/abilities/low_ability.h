#pragma once

#include "character/abilities/body_ability.h"

namespace toehold::Pellor::Abilities {

/// An ability that shortens the capsule while it runs.
class LowAbility : public BodyAbility {
protected:
    void onStart() override;
    void OnStopAbility() override { _capsule->ResetCapsuleSize(); }
    void OnCutShort(AbstractAbility& next) override;

    void Shrink(float height) { _capsule->SetCapsuleSize(height, _capsule->GetCapsuleRadius()); }
    /// Whether a ball as wide as the character meets a ceiling within `reach` metres, higher up than `above`.
    bool HasCeiling(float reach, float above, LayerMask layers) const;

    float _defaultCapsuleHeight = 0; ///< m
    float _defaultCapsuleRadius = 0;
};

} // namespace toehold::Pellor::Abilities
