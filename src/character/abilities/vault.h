#pragma once

#include "character/abilities/body_ability.h"

namespace toehold::Pellor::Abilities {

/// Swings over a low, thin obstacle that the character is heading for.
class Vault final : public BodyAbility {
public:
    LayerMask vaultMask;
    float capsuleCastRadius = 0.2f;   ///< m
    float capsuleCastDistance = 1.2f; ///< m ahead that the search for the far face begins
    float maxVaultHeight = 1.5f;      ///< m above the feet
    float distanceAfterVault = 0.5f;  ///< m past the far face that it lands
    std::string vaultAnimationState = "Vault";
    float vaultDuration = 0.4f;            ///< seconds that a path of 1 m takes; a longer one is quicker
    Curve movementCurve = Curve::linear(); ///< the share of the path behind it, by the share of the time

    void describe(Fields& f) override;
    bool ReadyToRun() override { return !isZero(_action->move) && FoundVault(); }
    void UpdateAbility() override;

private:
    void OnStartAbility() override;
    void OnStopAbility() override;
    bool FoundVault();
    void UpdateTween();

    float _currentTweenWeight = 0;
    float _tweenStep = 0; ///< 1/s
    Vec3 _tweenStartPosition{0}, _tweenBezierPoint{0}, _targetPosition{0};
    Quat _tweenStartRotation = noRotation, _targetRotation = noRotation;
};

} // namespace toehold::Pellor::Abilities
