/*
 * Lists, under quoted names, the members of HomeManager and of its panel groups that the scene can
 * set, and registers the one message that the hub answers. Each group describes its own members,
 * and HomeManager::describe gathers the groups together with the members that belong to no panel.
 * Each quoted name is the same as its member's name.
 */
#include "frontend/home_manager.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/slider.h"
#include "ui/ui_rect.h"

// What the home scene sets on its hub.
namespace toehold {

TOEHOLD_COMPONENT(HomeManager);

void HomeManager::_homePanel::describe(Fields& f) {
    f("panel", panel)("troffytext", troffytext)("versiontext", versiontext)("playernametext", playernametext);
    f("startBtn", startBtn)("CharactersBtn", CharactersBtn)("Settingbtn", Settingbtn);
    f("leaderboardbtn", leaderboardbtn)("sharebtn", sharebtn)("achievementsBtn", achievementsBtn);
    f("viewprofilebtn", viewprofilebtn)("DailyRewardBtn", DailyRewardBtn)("DiscordBtn", DiscordBtn);
    // May be left empty, in which case the button opens the community address from the online
    // settings.
    f("DiscordLink", DiscordLink);
}

// The prefab must carry an ItemScript, since SetupCharacters spawns one per character under the
// parent and uses that component straight away. The material_character that the shop fades is not
// set through this list.
void HomeManager::_characterpanel::describe(Fields& f) {
    f("panel", panel)("backbtn", backbtn)("prefeb", prefeb)("parent", parent)("SelectedBtn", SelectedBtn);
    // SetSelectedBtn shows one of these three pictures: sp_select for an owned character,
    // sp_selected for the chosen one and money_lock for one still for sale.
    f("selectbtnimg", selectbtnimg)("sp_select", sp_select)("sp_selected", sp_selected)("money_lock", money_lock);
    f("selectbtntext", selectbtntext)("moneypricetext", moneypricetext)("nameText", nameText);
    f("characterIMG", characterIMG)("fullalpha", fullalpha)("halfalpha", halfalpha)("darkHeroIcon", darkHeroIcon);
    f("AllFilterBtn", AllFilterBtn)("RareFilterBtn", RareFilterBtn)("EpicFilterBtn", EpicFilterBtn);
    f("MythicFilterBtn", MythicFilterBtn);
}

void HomeManager::_modselectionpanel::describe(Fields& f) {
    f("panel", panel)("backbtn", backbtn)("classicmodbtn", classicmodbtn)("babymodbtn", babymodbtn);
    f("multiplayermodbtn", multiplayermodbtn);
}

// ProcessAchievements spawns the prefab once per achievement and needs an AchievementUIScript on
// it.
void HomeManager::_achievementpanel::describe(Fields& f) {
    f("panel", panel)("parent", parent)("AchievementCount", AchievementCount)("prefeb", prefeb)("backbtn", backbtn);
}

// There are two canvas groups because cgroup fades in as the popup opens, while rewardcanvasGroup
// waits until achievementobj has landed.
void HomeManager::_newachievementUnlock::describe(Fields& f) {
    f("panel", panel)("achievementobj", achievementobj)("cgroup", cgroup)("rewardcanvasGroup", rewardcanvasGroup);
    f("rewardAmountText", rewardAmountText)("CollectRewardBtn", CollectRewardBtn);
}

void HomeManager::_settingpanel::describe(Fields& f) {
    f("panel", panel)("backbtn", backbtn)("ResetBtn", ResetBtn)("privacyBtn", privacyBtn)("audioSlider", audioSlider);
    f("sensitivitySlider", sensitivitySlider)("drawDistanceSlider", drawDistanceSlider)("fpsSlider", fpsSlider);
    // An empty PrivacyLink falls back on the privacy policy address from the online settings.
    f("GyroBtn", GyroBtn)("PrivacyLink", PrivacyLink);
}

void HomeManager::_dailyrewardpanel::describe(Fields& f) {
    f("rewardAmount", rewardAmount)("panel", panel)("rewardAmountText", rewardAmountText);
    f("CollectRewardBtn", CollectRewardBtn);
}

void HomeManager::_coinManagerPanel::describe(Fields& f) {
    f("PopupPanel", PopupPanel)("closePopupbtn", closePopupbtn)("allcoinTexts", allcoinTexts);
    // AssignBtnEvents walks the whole list, so a further coin button needs only an entry here and
    // no new code.
    f("allcoinbtns", allcoinbtns);
}

void HomeManager::describe(Fields& f) {
    f("homePanel", homePanel)("characterPanel", characterPanel)("modselectionpanel", modselectionpanel);
    f("achievementPanel", achievementPanel)("newAchievementUnlock", newAchievementUnlock);
    f("settingpanel", settingpanel)("dailyrewardpanel", dailyrewardpanel)("coinManagerPanel", coinManagerPanel);
    f("c_camera", c_camera)("MobileInput", MobileInput)("loadingslider", loadingslider)("loadingtext", loadingtext);
    f("loadingObj", loadingObj)("removeProfilebtn", removeProfilebtn);
}

// This is the same handler that TurnonNewAchievement subscribes to the popup's button. It adds no
// coins itself, as they were paid when the achievements were judged.
void HomeManager::listen(Messages& m) {
    m.on("OnClickCollectAchievementReward", this, &HomeManager::OnClickCollectAchievementReward);
}

} // namespace toehold
