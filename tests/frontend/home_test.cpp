/*
 * Drives the home menus by taps, drags and keys and checks the panels, the previews and the saved
 * player data. The usual path is to set the saved data, open the hub with comeHome, act on it and
 * let time run for the animations. Saved data outlives the hub, so opening it again shows how the
 * menus take up a changed balance, score or character.
 */
#include "data/data.h"
#include "data/firebase_data_handler.h"
#include "data/pdata.h"
#include "frontend/achievement_ui_script.h"
#include "frontend/home_camera_script.h"
#include "frontend/home_manager.h"
#include "frontend/item_script.h"
#include "level/custom_abilityes.h"
#include "support/ui_test.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/pointer.h"
#include "ui/text_input.h"

namespace toehold {
namespace {

using Panel = HomeManager::Panel;
using testing::ElementsAre;

/// The real menus, with no services behind them.
class HomeTest : public UiTest {
protected:
    // Spawned once for each test, apart from the hub, which comeHome can open many times.
    HomeTest() { world().spawn(Template::named("surviving_services")); }
    ~HomeTest() override { store().close(); }

    void comeHome() const {
        open(R"({"template": "home/hub"})");
        // Gives the new hub two steps to start before a test touches it.
        step(2);
    }
    // Looked up on every call, since each comeHome opens the hub anew.
    static HomeManager& home() { return *HomeManager::ins; }
    static bool isShown(std::string_view path) { return world().find(path)->isActive(); }

    void tapTile(size_t id) const {
        touch(UiPlacement::of(home().charactersList[id]->object()).center);
        lift();
    }
    static bool previews(size_t id) {
        // Spawned only to learn the name that its template gives, then destroyed, so that the
        // preview can be compared by name.
        const auto expected = world().spawn(home().data->characters[id]._obj);
        expected->destroy();
        return home().player->CurrentCharacter->name == expected->name;
    }

    static AchievementUIScript& rowOf(std::string_view id) {
        const auto& all = home().data->achievements;
        // The rows stand in the same order as the achievements in the data, so an index into one
        // serves for the other.
        const auto index = std::ranges::find(all, id, &DATA::_achievementsDetail::id) - all.begin();
        return *home().achievementPanel.parent->children().at(size_t(index))->get<AchievementUIScript>();
    }
    static int targetOf(std::string_view id) {
        // The id has to be one that exists, since the search result is used without a check.
        return std::ranges::find(DATA::Instance()->achievements, id, &DATA::_achievementsDetail::id)->Targetscore;
    }
};

TEST_F(HomeTest, AchievementsAreReachedOnlyPastTheirTargets) {
    comeHome();
    EXPECT_EQ(rowOf("time1").scoretext->text, "00 : 00") << "no best time is not a fast one";
    EXPECT_FALSE(rowOf("time1").sliderfill->object().parent()->activeSelf());

    // Landing exactly on the target fills the bar but unlocks nothing: a count has to go above it
    // and a time below it.
    PDATA::Jumpingg = targetOf("jump1");
    PDATA::speedrun = targetOf("time1");
    comeHome();
    // Leaves time for a notice to appear, so that its absence below means something.
    runFor(3);
    EXPECT_EQ(rowOf("jump1").scoretext->text, fmt::format("{0}/{0}", targetOf("jump1")));
    EXPECT_EQ(rowOf("jump1").sliderfill->fillAmount, 1);
    EXPECT_EQ(PDATA::Money, 0);
    EXPECT_FALSE(home().newAchievementUnlock.panel->isActive());

    // One jump more and one second less take both past their targets, which makes two unlocks and
    // 100 coins.
    PDATA::Jumpingg += 1;
    PDATA::speedrun -= 1;
    comeHome();
    EXPECT_EQ(PDATA::Money, 100);
    EXPECT_EQ(PDATA::UnlockedAchievementCount, 2);
    EXPECT_EQ(home().newAchievementUnlock.rewardAmountText->text, "+100");
    EXPECT_THAT(rowOf("jump1").achievementname->text, testing::ContainsRegex("\n.*<color=grey>"));
}

TEST_F(HomeTest, ACharacterCostsExactlyItsPrice) {
    const int price = DATA::Instance()->characters[3].MoneyPrice;
    // The balance that is one coin short comes first, because a purchase stays in the saved data
    // and would leave the character unlocked for the other round.
    for (const int balance : {price - 1, price}) {
        PDATA::Money = balance;
        comeHome();
        tap("CharactersButton");
        tapTile(3);
        tap("SelectButton");
        const bool bought = balance == price;
        EXPECT_EQ(PDATA::Money, bought ? 0 : balance);
        EXPECT_EQ(PDATA::IsthisUnlock(3), bought);
        EXPECT_EQ(PDATA::Character, bought ? 3 : 0);
        // A player who cannot pay is taken to the coins instead, with the balance untouched.
        EXPECT_EQ(home().currentPanel, bought ? Panel::Characters : Panel::CoinManager);
    }
}

TEST_F(HomeTest, ThePreviewEndsOnTheLastChoiceHoweverFastThePlayerIs) {
    comeHome();
    tap("CharactersButton");
    tapTile(1);
    tapTile(2);
    // The first choice must not show up at any moment of this second, although its fade had begun.
    EXPECT_FALSE(runUntil([] { return previews(1); }, 1));
    EXPECT_TRUE(previews(2));

    // Leaving in the middle of a fade, towards another character and then back towards the chosen one.
    for (const size_t id : {5u, 0u}) {
        // The second that follows lets the preview settle on character 6, so that the next tap
        // starts a new fade for Escape to interrupt.
        tapTile(6);
        runFor(1);
        tapTile(id);
        strike(Key::Escape);
        runFor(1);
        // Nothing was selected, so leaving brings back character 0, fully opaque whatever point
        // the fade had reached.
        EXPECT_TRUE(previews(0));
        EXPECT_EQ(home().characterPanel.material_character->alpha, 1);
        tap("CharactersButton");
        runFor(1);
        // The tile tapped before leaving must not still be enlarged when the panel opens again.
        EXPECT_EQ(home().charactersList[5]->backgroundimg->object().localScale(), Vec3(1));
    }
}

TEST_F(HomeTest, ADragTurnsThePreviewAndGoingHomeTurnsItBack) {
    comeHome();
    const Vec3 facing = home().player->object().forward();
    tap("CharactersButton");
    touch(middleOf("Turntable"));
    // A drag of 360 units is half a turn, which leaves the character facing the opposite way.
    touch(middleOf("Turntable") + Vec2(360, 0));
    lift();
    EXPECT_THAT(home().player->object().forward(), IsNear(-facing, 1e-3f));
    strike(Key::Escape);
    runFor(1);
    EXPECT_THAT(home().player->object().forward(), IsNear(facing, 1e-3f));
}

TEST_F(HomeTest, TheBackKeyClosesOneThingAtATime) {
    // Each case lists the buttons to tap and then the panel expected after each press of Escape. A
    // panel named twice in a row means that the first press closed something lying over it, or
    // that there was nothing left to close.
    const std::pair<std::vector<const char*>, std::vector<Panel>> cases[] = {
        {{"SettingsButton"}, {Panel::Home, Panel::Home}},
        {{"AchievementsButton"}, {Panel::Home}},
        {{"PlayButton"}, {Panel::Home}},
        {{"CharactersButton", "ShopCoins"}, {Panel::Characters, Panel::Home}},
        {{"ProfileButton", "Edit", "EditName"}, {Panel::profile, Panel::profile, Panel::Home}},
    };
    for (const auto& [taps, panels] : cases) {
        comeHome();
        for (const char* button : taps) {
            tap(button);
            runFor(0.5f);
        }
        for (const Panel panel : panels) {
            strike(Key::Escape);
            EXPECT_EQ(home().currentPanel, panel) << taps.back();
        }
        // The panel's name alone would not reveal a window left open on top, so the play button
        // must also be within reach of a touch.
        EXPECT_EQ(isReachable(*world().find("PlayButton")), panels.back() == Panel::Home) << taps.back();
    }
}

TEST_F(HomeTest, AChannelButtonIsOfferedOnlyForALinkThatOpens) {
    comeHome();
    std::vector<std::string> opened;
    // Catches the links that the game asks to have opened, so that they can be compared.
    input().openLink.subscribe(&home(), [&](const std::string& link) { opened.push_back(link); });
    const auto press = [&](std::string_view button) {
        tap(button);
        runFor(0.5f);
    };
    const auto saveLink = [&](const char* link) {
        press("EditLink");
        the<TextInput>("LinkEditor/Field").setText(link);
        press("LinkEditor/Save");
    };
    press("ProfileButton");
    EXPECT_FALSE(isShown("Channel"));
    press("Edit");
    saveLink("youtu.be/ana");
    // A refused link shows the error and leaves the one saved before it in place.
    saveLink("evil.test");
    EXPECT_TRUE(isShown("Editor/Error"));
    strike(Key::Escape);
    strike(Key::Escape);
    EXPECT_EQ(PDATA::Url(), "youtu.be/ana");
    press("Channel");
    // The link is stored as typed, and the scheme is added only when it is opened.
    EXPECT_THAT(opened, ElementsAre("https://youtu.be/ana"));

    press("Edit");
    saveLink("");
    EXPECT_EQ(PDATA::Url(), "") << "an empty link clears the one before";
    EXPECT_FALSE(isShown("Channel"));
    strike(Key::Escape);
    strike(Key::Escape);

    FirebaseDataHandler& cloud = *FirebaseDataHandler::instance;
    // The first link has a known host's name only in its path, which is not enough. These links
    // arrive with a loaded profile and never pass through the editor, so they are judged when
    // shown.
    for (const auto& [link, shown] : {std::pair("https://elsewhere.test/youtube.com", false), {"youtu.be/bo", true}}) {
        cloud.LoadedProfile = std::make_shared<FirebaseDataHandler::UserProfile>(
            FirebaseDataHandler::UserProfile{.Name = "Bo", .Url = link});
        home().ChangePanel(Panel::profile);
        runFor(0.5f);
        EXPECT_EQ(isShown("Channel"), shown) << link;
        // A loaded profile belongs to another player and offers no editing.
        EXPECT_FALSE(isShown("Edit"));
        strike(Key::Escape);
    }
}

TEST_F(HomeTest, AProfileWithAnUnknownCharacterStillOpensTheShop) {
    // No character has this number, so the hub and the shop have to open without a current one to
    // show.
    PDATA::Character = 99;
    comeHome();
    tap("CharactersButton");
    tapTile(1);
    tap("SelectButton");
    EXPECT_EQ(PDATA::Character, 1);
}

TEST_F(HomeTest, TheCameraTurnsRoundInTheMiddleOfAMove) {
    comeHome();
    HomeCameraScript& camera = *HomeCameraScript::ins;
    const Vec3 normal = camera.object().position();
    camera.SetLongCam(true);
    // Turns back before the move is over. The camera must then reach the exact starting point
    // within 0.6 seconds, and a later full move must still end where it should.
    runFor(0.25f);
    camera.SetLongCam(false);
    runFor(0.6f);
    EXPECT_THAT(camera.object().position(), IsNear(normal, 1e-3f));
    camera.SetLongCam(true);
    runFor(0.6f);
    EXPECT_THAT(camera.object().position(), IsNear(camera.CamLongDistancePos, 1e-3f));
}

} // namespace
} // namespace toehold
