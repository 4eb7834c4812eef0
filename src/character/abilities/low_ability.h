#pragma once

#include "character/abilities/body_ability.h"

namespace toehold::Pellor::Abilities {

/// An ability that shortens the capsule while it runs, and afterwards until there is room to stand.
class LowAbility : public BodyAbility {
protected:
    void onStart() override;
    void onFrame() override;
    void OnStopAbility() override;
    void OnCutShort(AbstractAbility& next) override;

    void Shrink(float height);
    /// Whether a ball as wide as the character meets a ceiling within `reach` metres, higher up than `above`.
    bool HasCeiling(float reach, float above, LayerMask layers) const;

    float _defaultCapsuleHeight = 0; ///< m
    float _defaultCapsuleRadius = 0;

private:
    void standIfThereIsRoom();

    bool wantsToStand_ = false;
};

} // namespace toehold::Pellor::Abilities
