#pragma once

#include "level/game_mod.h"
#include "scene/behaviour.h"
#include "tween/tween.h"
#include "ui/sprite.h"

namespace toehold {

class Button;
class CanvasGroup;
class CustomAbilityes;
class FirebaseDataHandler;
class Image;
class ItemScript;
class Label;
class ProfileSceneManager;
class Slider;
class SoundManager;
class UiRect;
struct DATA;

/// The hub of the home scene: its menus, the coins, the character shop and the achievements.
class HomeManager final : public Behaviour {
public:
    enum class Panel { None, Home, Setting, Characters, Leaderboard, profile, Achievements, ModSelection, CoinManager };

    struct _homePanel {
        Handle<Object> panel;
        Handle<Label> troffytext, versiontext, playernametext;
        Handle<Button> startBtn, CharactersBtn, Settingbtn, leaderboardbtn, sharebtn, achievementsBtn, viewprofilebtn,
            DailyRewardBtn, DiscordBtn;
        std::string DiscordLink; ///< empty: the community address of the online settings

        void describe(Fields& f);
    };

    struct _characterpanel {
        Handle<Object> panel;
        Handle<Button> backbtn;
        Template prefeb; ///< a tile, with an ItemScript
        Handle<Object> parent;
        Handle<Button> SelectedBtn;
        Handle<Image> selectbtnimg;
        Sprite sp_select, sp_selected, money_lock;
        Handle<Label> selectbtntext, moneypricetext, nameText;
        Handle<Image> characterIMG;             ///< shows the preview camera's view
        Handle<CanvasGroup> material_character; ///< fades that picture
        Color fullalpha, halfalpha;             ///< its tint for the chosen character, and for any other
        Handle<Object> darkHeroIcon;
        Handle<Button> AllFilterBtn, RareFilterBtn, EpicFilterBtn, MythicFilterBtn;

        void describe(Fields& f);
    };

    struct _modselectionpanel {
        Handle<Object> panel;
        Handle<Button> backbtn, classicmodbtn, babymodbtn;
        Handle<Button> multiplayermodbtn; ///< its first child is the maintenance badge

        void describe(Fields& f);
    };

    struct _achievementpanel {
        Handle<Object> panel, parent;
        Handle<Label> AchievementCount;
        Template prefeb; ///< a row, with an AchievementUIScript
        Handle<Button> backbtn;

        void describe(Fields& f);
    };

    struct _newachievementUnlock {
        Handle<Object> panel;
        Handle<UiRect> achievementobj;
        Handle<CanvasGroup> cgroup, rewardcanvasGroup;
        Handle<Label> rewardAmountText;
        Handle<Button> CollectRewardBtn;

        void describe(Fields& f);
    };

    struct _settingpanel {
        Handle<Object> panel;
        Handle<Button> backbtn, ResetBtn, privacyBtn;
        Handle<Slider> audioSlider, sensitivitySlider, drawDistanceSlider, fpsSlider;
        Handle<Button> GyroBtn;  ///< its first child shows "on", its second "off"
        std::string PrivacyLink; ///< empty: the policy's address in the online settings

        void describe(Fields& f);
    };

    struct _dailyrewardpanel {
        int rewardAmount = 0; ///< coins
        Handle<Object> panel;
        Handle<Label> rewardAmountText;
        Handle<Button> CollectRewardBtn;

        void describe(Fields& f);
    };

    struct _coinManagerPanel {
        Handle<Object> PopupPanel;
        Handle<Button> closePopupbtn;
        std::vector<Handle<Label>> allcoinTexts;
        std::vector<Handle<Button>> allcoinbtns;
        Panel oldpanelreference = Panel::None; ///< where closing the popup returns to

        void describe(Fields& f);
    };

    static inline Handle<HomeManager> ins;

    _homePanel homePanel;
    _characterpanel characterPanel;
    _modselectionpanel modselectionpanel;
    _achievementpanel achievementPanel;
    _newachievementUnlock newAchievementUnlock;
    _settingpanel settingpanel;
    _dailyrewardpanel dailyrewardpanel;
    _coinManagerPanel coinManagerPanel;

    Panel currentPanel = Panel::None;
    std::vector<Handle<ItemScript>> charactersList; ///< by character id
    int currentCharacter = 0;                       ///< the one in the preview; -1 makes the next choice load anew
    Asset<DATA> data;
    Handle<CustomAbilityes> player;
    Handle<Object> c_camera;
    Handle<FirebaseDataHandler> database;
    Handle<SoundManager> soundManager;
    Handle<ProfileSceneManager> profileManager;
    bool MobileInput = false; ///< otherwise the mouse is freed at the start
    Handle<Slider> loadingslider;
    Handle<Label> loadingtext;
    Handle<Object> loadingObj;
    Handle<Button> removeProfilebtn;

    void describe(Fields& f) override;
    void listen(Messages& m) override;

    void ChangePanel(Panel panel);
    void OnePanelBack();
    void OnClickPlay(GameMod mod);
    void CheckServerMaintencese();
    void OnClickShareBtn();
    /// For development: deletes the profile, here and in the cloud, and quits.
    void RemoveProfileBtn();
    void PlayBtnAudio();

    // Coins

    void AddMoney(int amount);
    /// Changes nothing, and returns false, when there are too few.
    bool BuyThisWithMoney(int amount);
    void UpdateMoneyText();
    void EnableCoinPanel(bool enable);
    void EnableDailyRewardPanel(bool enable);
    void OnCollectDailyReward();

    // The shop

    /// Previews a character at once.
    void SelectCharacterDirect(int id);
    /// Previews a character through a fade.
    void OnSelectCharacter(int id);
    void OnClickSelectBtn();
    void PurchasedCharacter(int id);
    /// 0 shows every tile; 1 to 3 show one rarity.
    void OnCharacterFilterBtn(int FilterID);

    // The achievements

    void NewAchievementUnlockEffect(bool enable);
    void OnClickCollectAchievementReward();
    void disablenewachi() { NewAchievementUnlockEffect(false); }

private:
    enum class SelectLook { Chosen = 0, Owned = 1, ForSale = 3 };

    void onWake() override { ins = this; }
    void onStart() override;
    void onFrame() override;
    /// What a tap would press to leave the open panel; null where there is nothing to leave.
    const Button* backButton() const;

    void AssignBtnEvents();
    void _onmapselection() { ChangePanel(Panel::ModSelection); }
    void _onclickcharacter() { ChangePanel(Panel::Characters); }
    void _onclicksetting() { ChangePanel(Panel::Setting); }
    void _onclickleaderboard() { ChangePanel(Panel::Leaderboard); }
    void _onclickachievemnt() { ChangePanel(Panel::Achievements); }
    void _onclickhome() { ChangePanel(Panel::Home); }
    void _onclickviewprofile();
    void _opendiscordlink();
    void _openprivacylink();
    void _enabledailyrewrd() { EnableDailyRewardPanel(true); }
    void _enablecoinpanel() { EnableCoinPanel(true); }
    void _disablecoinpanel() { EnableCoinPanel(false); }
    void _onallfilter() { OnCharacterFilterBtn(0); }
    void _onrarefilter() { OnCharacterFilterBtn(1); }
    void _onepicfilter() { OnCharacterFilterBtn(2); }
    void _onmythicfilter() { OnCharacterFilterBtn(3); }
    void _playclassic() { OnClickPlay(GameMod::Classic); }
    void _playbaby() { OnClickPlay(GameMod::Baby); }
    void _playmultiplayer() { OnClickPlay(GameMod::Multiplayer); }

    Routine CheckReward();
    Routine LoadGameAsync(std::string scene);
    void showHome();
    void showShop();
    void slidePreviewTo(Vec2 position);

    void SetupCharacters();
    void SetChThis(ItemScript& tile, int id);
    void SetSelectedBtn(SelectLook look);
    void markPreviewed(int id);
    void choose(int id);
    void loadPreview(int id);
    bool isOwned(int id) const;
    int storedCharacter() const;
    std::array<Button*, 4> filterButtons() const;

    void ProcessAchievements();
    void TurnonNewAchievement();

    Quat playerdefaultrotation = noRotation;
    Tween _rotationtweeen, _charpostween;
    Tween tween_filterbtn, tweenchload1, tweenchload2;
    int lastselectedfiler = -1;
};

} // namespace toehold
