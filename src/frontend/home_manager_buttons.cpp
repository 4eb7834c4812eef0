/*
 * Connects the buttons of the home scene to methods of HomeManager and holds the short handlers
 * that open a link, the share text or the profile. AssignBtnEvents makes the connections through
 * two local helpers, one plain and one that adds the click sound. The link handlers prefer the
 * address set in the scene and fall back on the online settings.
 */
#include "data/firebase_data_handler.h"
#include "frontend/home_manager.h"
#include "input/input.h"
#include "online/online.h"
#include "ui/button.h"
#include "ui/toast.h"

// What each button of the home scene does.
namespace toehold {
namespace {

// An address set in the scene wins; the fallback is used only when that one is empty.
void openAddress(const std::string& ownAddress, const std::string& fallback) {
    input().openLink(ownAddress.empty() ? fallback : ownAddress);
}

} // namespace

void HomeManager::AssignBtnEvents() {
    using Handler = void (HomeManager::*)();
    // Subscriptions receive the hub and a member pointer, never these local lambdas, so nothing
    // refers to them once the method has returned. Handlers take no arguments, which is why each
    // filter and each mode has a method of its own.
    const auto bind = [this](Button* button, Handler handler) { button->onClick.subscribe(this, handler); };
    const auto withClick = [&](Button* button, Handler handler) {
        bind(button, handler);
        bind(button, &HomeManager::PlayBtnAudio);
    };

    withClick(homePanel.startBtn, &HomeManager::_onmapselection);
    withClick(homePanel.CharactersBtn, &HomeManager::_onclickcharacter);
    withClick(homePanel.Settingbtn, &HomeManager::_onclicksetting);
    withClick(homePanel.viewprofilebtn, &HomeManager::_onclickviewprofile);
    withClick(homePanel.leaderboardbtn, &HomeManager::_onclickleaderboard);
    withClick(homePanel.achievementsBtn, &HomeManager::_onclickachievemnt);
    withClick(homePanel.DailyRewardBtn, &HomeManager::_enabledailyrewrd);
    bind(homePanel.sharebtn, &HomeManager::OnClickShareBtn);
    bind(homePanel.DiscordBtn, &HomeManager::_opendiscordlink);
    bind(settingpanel.privacyBtn, &HomeManager::_openprivacylink);

    if (database) bind(database->backbtn, &HomeManager::_onclickhome);
    // Four panels share one handler, which is not told which button was pressed and so has to find
    // the panel to leave from the hub's own state.
    for (Button* back :
         {characterPanel.backbtn, settingpanel.backbtn, achievementPanel.backbtn, modselectionpanel.backbtn})
        bind(back, &HomeManager::OnePanelBack);

    // Bound without the click sound because OnClickSelectBtn plays it itself, and stays silent
    // when the character is already the chosen one.
    bind(characterPanel.SelectedBtn, &HomeManager::OnClickSelectBtn);
    withClick(characterPanel.AllFilterBtn, &HomeManager::_onallfilter);
    withClick(characterPanel.RareFilterBtn, &HomeManager::_onrarefilter);
    withClick(characterPanel.EpicFilterBtn, &HomeManager::_onepicfilter);
    withClick(characterPanel.MythicFilterBtn, &HomeManager::_onmythicfilter);

    withClick(modselectionpanel.classicmodbtn, &HomeManager::_playclassic);
    withClick(modselectionpanel.babymodbtn, &HomeManager::_playbaby);
    withClick(modselectionpanel.multiplayermodbtn, &HomeManager::_playmultiplayer);

    bind(dailyrewardpanel.CollectRewardBtn, &HomeManager::OnCollectDailyReward);
    for (Button* button : coinManagerPanel.allcoinbtns) withClick(button, &HomeManager::_enablecoinpanel);
    withClick(coinManagerPanel.closePopupbtn, &HomeManager::_disablecoinpanel);
}

void HomeManager::_onclickviewprofile() { database->LoadFullProfile(); }

void HomeManager::_opendiscordlink() { openAddress(homePanel.DiscordLink, online().settings().community); }

void HomeManager::_openprivacylink() { openAddress(settingpanel.PrivacyLink, online().settings().privacyPolicy); }

// The store page is read from the online settings at each press and passed apart from the text.
void HomeManager::OnClickShareBtn() {
    share("You cannot break my score in this game because this game is the hardest game ever. If you don't believe it, "
          "download it and see for yourself :)\n",
          online().settings().storePage);
}

} // namespace toehold
