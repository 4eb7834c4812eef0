#pragma once

#include "character/abilities/low_ability.h"

namespace toehold::Pellor::Abilities {

/// On hands and knees from one press of crawl to the next. A ceiling too low to crouch under starts it too.
class Crawl final : public LowAbility {
public:
    float crawlSpeed = 2;                ///< m/s
    float capsuleHeightOnCrawl = 0.5f;   ///< m
    LayerMask obstaclesMask;             ///< what counts as a ceiling
    float MaxHeightToStartCrawl = 0.75f; ///< m that the probe for a ceiling rises
    std::string startCrawlAnimationState = "Stand to Crawl";
    std::string stopCrawlAnimationState = "Crawl to Stand";

    void describe(Fields& f) override;
    bool ReadyToRun() override { return _mover->IsGrounded() && (_action->crawl || ForceCrawlByHeight()); }
    void UpdateAbility() override;

private:
    enum class Stage { GettingDown, Crawling, GettingUp };

    void OnStartAbility() override;
    bool ForceCrawlByHeight() const { return HasCeiling(MaxHeightToStartCrawl, capsuleHeightOnCrawl, obstaclesMask); }

    Stage stage_ = Stage::Crawling;
};

} // namespace toehold::Pellor::Abilities
