/*
 * Shows a player's profile and lets the local player edit the name and the channel link.
 * currentpanel tracks where the player is: the profile itself, the edit menu, one of the two edit
 * forms, or None when the profile is closed. Buttons and the back key move between these through
 * Changepanel and onepanelback. A save checks the input, stores it in PDATA, updates the screen
 * and then hands over to the database.
 */
#include "frontend/profile_scene_manager.h"

#include "data/data.h"
#include "data/firebase_data_handler.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "frontend/channel_link.h"
#include "frontend/home_manager.h"
#include "frontend/player_name.h"
#include "input/input.h"
#include "level/custom_abilityes.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_input.h"

namespace toehold {
namespace {

// The local player's profile is built from PDATA instead of the loaded copy, so an edit shows
// without loading again. LoadedProfile must be set before this is called, as it is read without a
// check.
FirebaseDataHandler::UserProfile profileOnShow(const FirebaseDataHandler& database) {
    if (!database.LoadedProfile->IsPlayer) return *database.LoadedProfile;
    return {.Name = PDATA::Username,
            .Url = PDATA::Url,
            .Character = PDATA::Character,
            .Win = std::to_string(PDATA::Troffy),
            .MultiplayerWin = std::to_string(PDATA::MultiplayerWin),
            .SpeedRun = PDATA::convertIntoTimeFormat(PDATA::speedrun),
            .Achievement = PDATA::UnlockedAchievementCount,
            .IsPlayer = true};
}

} // namespace

TOEHOLD_COMPONENT(ProfileSceneManager);

void ProfileSceneManager::profileeditclass::describe(Fields& f) {
    f("panel", panel)("savebtn", savebtn)("inputtext", inputtext);
}

void ProfileSceneManager::describe(Fields& f) {
    f("nameText", nameText)("wincountText", wincountText)("multiplayerwinText", multiplayerwinText);
    f("speedrunText", speedrunText)("achievementText", achievementText)("youtubeBtn", youtubeBtn)("backBtn", backBtn);
    f("player", player)("MainPanel", MainPanel)("popupgameobjectPanel", popupgameobjectPanel);
    f("MainMenupanel", MainMenupanel)("maminmenubackbtn", maminmenubackbtn)("editProfileBtn", editProfileBtn);
    f("editusernamebtn", editusernamebtn)("edityoutubebtn", edityoutubebtn);
    f("usernamePanel", usernamePanel)("YoutubePanel", YoutubePanel)("errortext", errortext);
}

void ProfileSceneManager::onStart() {
    backBtn->onClick.subscribe(this, [this] { EnablePanel(false); });
    database = FirebaseDataHandler::instance;
    soundmanager = SoundManager::instance;
    errortext->object().setActive(false);
    youtubeBtn->onClick.subscribe(this, &ProfileSceneManager::onclickYoutubeChannel);
    SetupLocalUserProfile();
}

void ProfileSceneManager::SetupLocalUserProfile() {
    // The action is subscribed before the click sound, and both belong to this component.
    const auto withClick = [this](Button* button, std::function<void()> action) {
        button->onClick.subscribe(this, std::move(action));
        button->onClick.subscribe(this, [this] { soundmanager->PlayThisClip(SoundManager::Click); });
    };
    editProfileBtn->object().setActive(true);
    withClick(editProfileBtn, [this] { Changepanel(panels::menu); });
    withClick(maminmenubackbtn, [this] { onepanelback(); });
    withClick(editusernamebtn, [this] { Changepanel(panels::username); });
    withClick(edityoutubebtn, [this] { Changepanel(panels::channel); });
    withClick(usernamePanel.savebtn, [this] { onclickSaveUsername(); });
    withClick(YoutubePanel.savebtn, [this] { onclickSaveYoutube(); });
}

// Runs whether or not the profile is open, and relies on onepanelback to do nothing while
// currentpanel is None.
void ProfileSceneManager::onFrame() {
    if (input().backPressed()) onepanelback();
}

void ProfileSceneManager::EnablePanel(bool enable) {
    MainPanel->setActive(enable);
    if (enable) {
        Changepanel(panels::home);
        showProfile();
        return;
    }
    log::info("home trigger");
    currentpanel = panels::None;
    // The profile may have put another player's character on show, so the local player's own is
    // loaded again on the way out.
    player->LoadThisCharacter(PDATA::Character);
    HomeManager::ins->ChangePanel(HomeManager::Panel::Home);
}

void ProfileSceneManager::showProfile() {
    const FirebaseDataHandler::UserProfile profile = profileOnShow(*database);
    // Only the local player's own profile can be edited, so the button is hidden on anyone else's.
    editProfileBtn->object().setActive(profile.IsPlayer);
    // The address may come from another player, so the button appears only for one that passes as
    // a channel link.
    youtubeBtn->object().setActive(isChannelLink(profile.Url));
    nameText->text = profile.Name;
    wincountText->text = profile.Win;
    multiplayerwinText->text = profile.MultiplayerWin;
    speedrunText->text = profile.SpeedRun;
    achievementText->text = fmt::format("{}/{}", profile.Achievement, DATA::Instance()->achievements.size());
    player->LoadThisCharacter(profile.Character);
}

// None is only recorded and leaves the objects as they are. For the other values
// popupgameobjectPanel is the shared frame: it is on for the menu and both forms, and off for the
// plain profile.
void ProfileSceneManager::Changepanel(panels panel) {
    currentpanel = panel;
    if (panel == panels::None) return;
    popupgameobjectPanel->setActive(panel != panels::home);
    MainMenupanel->setActive(panel == panels::menu);
    usernamePanel.panel->setActive(panel == panels::username);
    YoutubePanel.panel->setActive(panel == panels::channel);
    // The field is refilled each time the form opens, so a name typed earlier but not saved is
    // dropped.
    if (panel == panels::username) usernamePanel.inputtext->setText(PDATA::Username);
}

// Goes up one level: from a form to the menu, from the menu to the profile, and from the profile
// out to the home panel.
void ProfileSceneManager::onepanelback() {
    if (currentpanel == panels::home) EnablePanel(false);
    else if (currentpanel != panels::None) Changepanel(currentpanel == panels::menu ? panels::home : panels::menu);
}

void ProfileSceneManager::onclickSaveUsername() {
    const std::string name = usernamePanel.inputtext->text();
    // A refused name leaves the form open with its text, and nothing has been stored yet.
    if (!isValidPlayerName(name)) return ErrorText(playerNameRule);
    Changepanel(panels::menu);
    // Stored before SaveUsername, which is given no name. The next line keeps the home panel's
    // label in step with this one.
    PDATA::Username = name;
    nameText->text = HomeManager::ins->homePanel.playernametext->text = name;
    database->SaveUsername();
}

void ProfileSceneManager::onclickSaveYoutube() {
    const std::string link = YoutubePanel.inputtext->text();
    // An empty link is accepted and is the way to remove the channel; the button below is then
    // hidden.
    if (!link.empty() && !isChannelLink(link)) return ErrorText("Only YouTube channel links allowed");
    Changepanel(panels::menu);
    PDATA::Url = link;
    youtubeBtn->object().setActive(!link.empty());
    database->SaveYoutubeLink();
}

// The address is looked up at each press, so one subscription serves whichever profile is on show,
// including a link that was just edited.
void ProfileSceneManager::onclickYoutubeChannel() { openChannelLink(profileOnShow(*database).Url); }

void ProfileSceneManager::ErrorText(std::string message) { errorLine_.show(*errortext, std::move(message)); }

} // namespace toehold
