/*
 * Spawns a row for each achievement, judges it against the saved profile and pays coins for those
 * reached for the first time. ProcessAchievements drives it: showProgress fills and judges a row,
 * and a reached id that is not yet recorded as unlocked is recorded and counted. If there are new
 * ones, the coins are added at once and TurnonNewAchievement is scheduled to open the popup, whose
 * button then refreshes the money label.
 */
#include "data/data.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "frontend/achievement_ui_script.h"
#include "frontend/home_manager.h"
#include "input/input.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/label.h"
#include "ui/ui_rect.h"

// The achievements, which are judged each time that the home scene starts.
namespace toehold {
namespace {

constexpr int coinsPerAchievement = 50;
constexpr float popupDelay = 2; ///< seconds
constexpr int popupBuzz = 300;  ///< milliseconds

// A type without a case yields 0, which never passes a target of 0 or more.
int profileValue(DATA::AchievementType type) {
    switch (type) {
    case DATA::AchievementType::FallinWater: return PDATA::FallinWater;
    case DATA::AchievementType::Jumpingg: return PDATA::Jumpingg;
    case DATA::AchievementType::LedgeGrab: return PDATA::LedgeGrab;
    case DATA::AchievementType::TotalFeetDitance: return PDATA::TotalFeetDitance;
    case DATA::AchievementType::CompleteGameinTime: return PDATA::speedrun;
    }
    return 0;
}

/// Fills a row, and returns whether the achievement is reached.
bool showProgress(AchievementUIScript& row, const DATA::_achievementsDetail& achievement) {
    const int value = profileValue(achievement.type), target = achievement.Targetscore;
    const bool timed = achievement.type == DATA::AchievementType::CompleteGameinTime;
    // Both comparisons are strict: with a timed target of 600, 599 is enough and 600 is not. A
    // time of 0 has to be ruled out, as it would otherwise beat every positive target.
    const bool reached = timed ? value > 0 && value < target : value > target;

    row.achievementname->text = achievement._name;
    std::ranges::replace(row.achievementname->text, '@', '\n');
    row.Unlock(reached);
    if (reached) {
        row.scoretext->object().parent()->setActive(false);
    } else {
        row.scoretext->text = timed ? PDATA::convertIntoTimeFormat(value) : fmt::format("{}/{}", value, target);
        // An unreached count is at most its target, so 3 of 12 fills a quarter of the bar. The max
        // keeps a target of 0 from dividing by zero.
        row.SetSlider(timed ? AchievementUIScript::noBar : float(value) / float(std::max(target, 1)));
    }
    return reached;
}

} // namespace

void HomeManager::ProcessAchievements() {
    int unlockedCount = 0, newCount = 0;
    for (const DATA::_achievementsDetail& achievement : data->achievements) {
        const auto row = world().spawn(achievementPanel.prefeb, achievementPanel.parent)->get<AchievementUIScript>();
        if (!showProgress(*row, achievement)) continue;
        ++unlockedCount;
        if (PDATA::IsThisAchievementUnlock(achievement.id)) continue;
        ++newCount;
        // Recorded so that later starts of the scene still count the row as unlocked but do not
        // pay for it again.
        PDATA::UnlockThisAchievement(achievement.id);
    }
    achievementPanel.AchievementCount->text = fmt::format("{}/{}", unlockedCount, data->achievements.size());
    if (newCount == 0) return;

    // The coins are the player's from now on; the labels wait for the popup's button.
    PDATA::UnlockedAchievementCount = unlockedCount;
    // Three new achievements add 150 coins, and the popup reads "+150".
    PDATA::Money += newCount * coinsPerAchievement;
    newAchievementUnlock.rewardAmountText->text = fmt::format("+{}", newCount * coinsPerAchievement);
    after(popupDelay, &HomeManager::TurnonNewAchievement);
}

void HomeManager::TurnonNewAchievement() {
    // Hidden first, because the effect fades the reward in only after the achievement has dropped
    // into place.
    newAchievementUnlock.rewardcanvasGroup->alpha = 0;
    newAchievementUnlock.CollectRewardBtn->onClick.subscribe(this, &HomeManager::OnClickCollectAchievementReward);
    NewAchievementUnlockEffect(true);
}

void HomeManager::OnClickCollectAchievementReward() {
    UpdateMoneyText();
    disablenewachi();
}

void HomeManager::NewAchievementUnlockEffect(bool enable) {
    newAchievementUnlock.panel->setActive(enable);
    if (!enable) return;
    newAchievementUnlock.cgroup->alpha = 0;
    tweenField(*this, *newAchievementUnlock.cgroup, &CanvasGroup::alpha, 1.0f, 0.5f);
    // The drop starts from here after 0.8 s and lands at 1.3 s; the reward begins to fade in 0.6 s
    // after that.
    newAchievementUnlock.achievementobj->position = {0, -900};
    tweenField(*this, *newAchievementUnlock.achievementobj, &UiRect::position, Vec2(0), 0.5f)
        .ease(Ease::OutBack)
        .delay(0.8f)
        .onComplete([this] {
            soundManager->PlayThisClip(SoundManager::Achievement);
            tweenField(*this, *newAchievementUnlock.rewardcanvasGroup, &CanvasGroup::alpha, 1.0f, 0.7f).delay(0.6f);
        });
    input().vibrate(popupBuzz);
}

} // namespace toehold
