/*
 * Takes the character through getting down, crawling and getting up. The capsule shrinks at the
 * very start, the stick moves the character only in the middle stage, and the animator decides
 * when the other two are over.
 */
#include "character/abilities/crawl.h"

#include "animation/animator.h"

namespace toehold::Pellor::Abilities {

TOEHOLD_COMPONENT(Crawl);

void Crawl::describe(Fields& f) {
    AbstractAbility::describe(f);
    f("crawlSpeed", crawlSpeed)("capsuleHeightOnCrawl", capsuleHeightOnCrawl)("obstaclesMask", obstaclesMask);
    f("MaxHeightToStartCrawl", MaxHeightToStartCrawl);
    f("startCrawlAnimationState", startCrawlAnimationState)("stopCrawlAnimationState", stopCrawlAnimationState);
}

void Crawl::OnStartAbility() {
    _mover->StopMovement();
    stage_ = Stage::GettingDown;
    SetAnimationState(startCrawlAnimationState, 0.1f);
    Shrink(capsuleHeightOnCrawl);
}

void Crawl::UpdateAbility() {
    constexpr float onItsFeet = 0.85f; // normalized time
    // During a cross-fade the current state is still the old one. Without this test, getting down
    // would count as over at once, because the old state isn't the start clip.
    const bool settled = !_animator->inTransition();
    switch (stage_) {
    case Stage::GettingDown:
        if (settled && !_animator->currentState().isName(startCrawlAnimationState)) stage_ = Stage::Crawling;
        break;
    case Stage::Crawling:
        _mover->Move(_action->move, crawlSpeed, true);
        // Under a low ceiling the press has no effect, and the character crawls on.
        if (!_action->crawl || ForceCrawlByHeight()) break;
        SetAnimationState(stopCrawlAnimationState, 0.1f);
        stage_ = Stage::GettingUp;
        _mover->StopMovement();
        break;
    case Stage::GettingUp:
        if (settled && _animator->currentState().normalizedTime >= onItsFeet) StopAbility();
        break;
    }
}

} // namespace toehold::Pellor::Abilities
