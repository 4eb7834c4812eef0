/*
 * Sets up the home scene, moves the player between its panels and handles the coins. onStart
 * fetches the shared data, fills the labels and begins two waits, one for the server settings and
 * one for the daily reward. From then on buttons and the back key drive it, mostly through
 * ChangePanel, which records `currentPanel` and opens the page. The coin popup instead lies over
 * the open page and swaps `currentPanel` itself. The balance lives in PDATA::Money, and the labels
 * follow when UpdateMoneyText runs.
 */
#include "frontend/home_manager.h"

#include "core/version.h"
#include "data/daily_reward_system.h"
#include "data/data.h"
#include "data/firebase_data_handler.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "frontend/load_with_progress.h"
#include "frontend/profile_scene_manager.h"
#include "input/input.h"
#include "level/custom_abilityes.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/pointer.h"
#include "ui/slider.h"
#include "ui/ui_rect.h"

#include <fmt/core.h>

// The menus and the coins. The buttons, the shop and the achievements have a file each.
namespace toehold {
namespace {

constexpr float maintenancePoll = 0.5f; ///< seconds
const Vec2 previewAtHome{-87.14f, 657.2067f};
const Vec2 previewInShop{-414.5f, 657.2067f};

} // namespace

void HomeManager::onStart() {
    data = DATA::Instance();
    characterPanel.material_character = characterPanel.characterIMG->get<CanvasGroup>();
    const bool developing = data->environment == ENVIROMENT::development;
    removeProfilebtn->object().setActive(developing);
    if (developing) removeProfilebtn->onClick.subscribe(this, &HomeManager::RemoveProfileBtn);
    world().clock().timeScale = 1;

    profileManager = get<ProfileSceneManager>();
    soundManager = SoundManager::instance;
    soundManager->PlayThisBgm(SoundManager::MenuMusic);
    database = FirebaseDataHandler::instance;

    currentCharacter = storedCharacter();
    homePanel.playernametext->text = PDATA::Username;
    characterPanel.nameText->text = data->characters.at(size_t(currentCharacter))._name;
    homePanel.troffytext->text = std::to_string(PDATA::Troffy);
    homePanel.versiontext->text = "v" + std::string(gameVersion());

    // The reward button stays hidden until CheckReward finds a reward due, and multiplayer stays
    // disabled until CheckServerMaintencese has its answer.
    homePanel.DailyRewardBtn->object().setActive(false);
    EnableDailyRewardPanel(false);
    modselectionpanel.multiplayermodbtn->interactable = false;
    after(maintenancePoll, &HomeManager::CheckServerMaintencese);

    UpdateMoneyText();
    NewAchievementUnlockEffect(false);
    AssignBtnEvents();
    SetupCharacters();
    ProcessAchievements();

    if (!MobileInput) input().mouseCaptured = false;
    c_camera->setActive(true);
    player = world().find<CustomAbilityes>();
    // Kept so that showHome can turn the previewed player back to how the scene placed it.
    playerdefaultrotation = player->object().rotation();
    player->HomePanel = true;
    player->EnablePlayerCamera(false);
    run(CheckReward());
}

void HomeManager::onFrame() {
    // The key stands in for the open panel's own way back, so it waits while a tutorial step or a popup covers that.
    const Button* back = backButton();
    if (input().backPressed() && back && isReachable(back->object())) OnePanelBack();
}

const Button* HomeManager::backButton() const {
    switch (currentPanel) {
    case Panel::Setting: return settingpanel.backbtn;
    case Panel::Characters: return characterPanel.backbtn;
    case Panel::Leaderboard: return database ? database->backbtn.get() : nullptr;
    case Panel::Achievements: return achievementPanel.backbtn;
    case Panel::ModSelection: return modselectionpanel.backbtn;
    case Panel::CoinManager: return coinManagerPanel.closePopupbtn;
    // Home and the profile page end up here, so the back key does nothing on them.
    default: return nullptr;
    }
}

void HomeManager::ChangePanel(Panel panel) {
    currentPanel = panel;
    // These two only change the record; the pages beneath stay as they are.
    if (panel == Panel::None || panel == Panel::CoinManager) return;
    // Opening a page hides Home but closes no other page. That happens on the way back, in
    // showHome or OnePanelBack.
    homePanel.panel->setActive(panel == Panel::Home);
    if (panel != Panel::ModSelection)
        characterPanel.characterIMG->object().setActive(panel == Panel::Home || panel == Panel::Characters ||
                                                        panel == Panel::profile);
    switch (panel) {
    case Panel::Home: showHome(); break;
    case Panel::Setting: settingpanel.panel->setActive(true); break;
    case Panel::Characters: showShop(); break;
    case Panel::Leaderboard: database->ShowLeaderboard(true); break;
    case Panel::profile: profileManager->EnablePanel(true); break;
    case Panel::Achievements: achievementPanel.panel->setActive(true); break;
    case Panel::ModSelection: modselectionpanel.panel->setActive(true); break;
    default: break;
    }
}

void HomeManager::showHome() {
    // A fade that is still running has yet to load its model, even when that is the stored one.
    if (currentCharacter != storedCharacter() || tweenchload1.isRunning()) {
        // The shop can leave a character in the preview that was never chosen, so the name, model
        // and tint return to the stored one.
        currentCharacter = storedCharacter();
        characterPanel.nameText->text = data->characters[size_t(currentCharacter)]._name;
        loadPreview(currentCharacter);
        characterPanel.characterIMG->color = characterPanel.fullalpha;
    }
    slidePreviewTo(previewAtHome);
    _rotationtweeen.kill();
    _rotationtweeen = tweenRotation(*this, player->object(), playerdefaultrotation, 0.7f).ease(Ease::OutExpo);
    for (Object* page : {achievementPanel.panel, settingpanel.panel, characterPanel.panel, modselectionpanel.panel})
        page->setActive(false);
}

void HomeManager::showShop() {
    // Stops the turn towards the default rotation that showHome may have left running.
    _rotationtweeen.kill();
    currentCharacter = -1;
    SelectCharacterDirect(storedCharacter());
    characterPanel.characterIMG->color = characterPanel.fullalpha;
    characterPanel.panel->setActive(true);
    slidePreviewTo(previewInShop);
    OnCharacterFilterBtn(0);
}

void HomeManager::slidePreviewTo(Vec2 position) {
    // Home and the shop share this tween, so a quick change of panel redirects the slide instead
    // of running two on one field.
    _charpostween.kill();
    _charpostween = tweenField(*this, *characterPanel.characterIMG->get<UiRect>(), &UiRect::position, position, 0.6f)
                        .ease(Ease::InOutQuart);
}

void HomeManager::OnePanelBack() {
    switch (currentPanel) {
    // showHome does not close the leaderboard, so it is closed here before joining the common way
    // back.
    case Panel::Leaderboard: database->leaderboardPanel->setActive(false); [[fallthrough]];
    case Panel::Setting:
    case Panel::Achievements:
    case Panel::ModSelection:
    case Panel::Characters:
        ChangePanel(Panel::Home);
        PlayBtnAudio();
        break;
    case Panel::CoinManager:
        EnableCoinPanel(false);
        PlayBtnAudio();
        break;
    default: break;
    }
}

void HomeManager::OnClickPlay(GameMod mod) {
    const char* scene = mod == GameMod::Classic ? "ClassicGameMod"
                        : mod == GameMod::Baby  ? "BabyMod"
                                                : "MultiplayerLobby";
    loadingslider->setValue(0);
    loadingObj->setActive(true);
    run(LoadGameAsync(scene));
}

Routine HomeManager::LoadGameAsync(std::string scene) {
    // Not a coroutine itself: it passes on the routine that loadWithProgress returns, for run() to
    // drive.
    return loadWithProgress(std::move(scene), loadingslider, loadingtext);
}

void HomeManager::CheckServerMaintencese() {
    const bool developing = data->environment == ENVIROMENT::development;
    // Outside development this repeats every half second until the database exists and its
    // settings have loaded. In development the first check goes straight through.
    if (!developing && !(database && database->IsGameSettingLoaded)) {
        after(maintenancePoll, &HomeManager::CheckServerMaintencese);
        return;
    }
    // In development `database` may be null, and the short circuit keeps it from being read;
    // otherwise the check above has ruled null out.
    const bool closed = !developing && database->_isserverinmaintnace;
    modselectionpanel.multiplayermodbtn->interactable = !closed;
    modselectionpanel.multiplayermodbtn->object().children().front()->setActive(closed);
}

void HomeManager::RemoveProfileBtn() {
    // Quitting waits for the deletion's callback, while the local store is cleared without
    // waiting.
    database->DeleteDocument(PDATA::GooglePlayId, [] { world().quit(); });
    store().clear();
}

void HomeManager::PlayBtnAudio() { soundManager->PlayThisClip(SoundManager::Click); }

void HomeManager::AddMoney(int amount) {
    PDATA::Money += amount;
    UpdateMoneyText();
    soundManager->PlayThisClip(SoundManager::CoinsAdded);
}

bool HomeManager::BuyThisWithMoney(int amount) {
    // Checked before anything changes: 100 coins buy something priced at 100 and leave 0, while 99
    // are refused and stay 99.
    if (PDATA::Money < amount) return false;
    PDATA::Money -= amount;
    UpdateMoneyText();
    soundManager->PlayThisClip(SoundManager::CoinsSpent);
    return true;
}

void HomeManager::UpdateMoneyText() {
    for (Label* label : coinManagerPanel.allcoinTexts) label->text = std::to_string(PDATA::Money);
}

void HomeManager::EnableCoinPanel(bool enable) {
    // Opened from Characters, the popup stores Characters and makes CoinManager current. Closing
    // restores Characters without ChangePanel, so the shop is not set up again and its preview
    // stays.
    if (enable) coinManagerPanel.oldpanelreference = std::exchange(currentPanel, Panel::CoinManager);
    else currentPanel = coinManagerPanel.oldpanelreference;
    coinManagerPanel.PopupPanel->setActive(enable);
}

Routine HomeManager::CheckReward() {
    // The condition dereferences `instance`, so the reward system must exist by the time this
    // first runs.
    co_await until([] { return DailyRewardSystem::instance->ready; });
    homePanel.DailyRewardBtn->object().setActive(DailyRewardSystem::instance->IsRewardReady());
}

void HomeManager::EnableDailyRewardPanel(bool enable) {
    dailyrewardpanel.panel->setActive(enable);
    if (!enable) return;
    dailyrewardpanel.rewardAmountText->text = fmt::format("+{}", dailyrewardpanel.rewardAmount);
    // Closing the panel does not bring the button back; within this file only CheckReward can show
    // it again.
    homePanel.DailyRewardBtn->object().setActive(false);
}

void HomeManager::OnCollectDailyReward() {
    // Pays the same field the panel displayed, so the sum shown and the sum credited agree.
    AddMoney(dailyrewardpanel.rewardAmount);
    DailyRewardSystem::instance->OnPlayerCollectReward();
    EnableDailyRewardPanel(false);
    PlayBtnAudio();
}

} // namespace toehold
