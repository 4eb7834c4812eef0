/*
 * Plays a new player through the home screen by tapping the real interface, and compares what it
 * shows with the stored profile and the cloud. Rivals are uploaded first, so that the boards have
 * rows when the player reads them. The steps depend on their order: coins_ carries the expected
 * balance from one to the next, and settings changed at home are tested on the course and again
 * after a restart. One set of hosted services outlives all the launches, which is how the rivals
 * and the player meet.
 */
#include "audio/audio_listener.h"
#include "data/data.h"
#include "data/database_profile.h"
#include "data/pdata.h"
#include "frontend/home_manager.h"
#include "frontend/item_script.h"
#include "frontend/profile_prefeb_script.h"
#include "graphics/camera.h"
#include "input/input.h"
#include "level/custom_abilityes.h"
#include "online/online.h"
#include "playtest/climber.h"
#include "playtest/hands.h"
#include "playtest/online_visit.h"
#include "playtest/scenario.h"
#include "ui/label.h"
#include "ui/slider.h"
#include "ui/text_input.h"
#include "ui/ui_rect.h"

namespace toehold::playtest {
namespace {

constexpr auto firstName = "Zoë Ångström";
constexpr auto longestName = "WWWWWWWWWWWWWWW";
constexpr auto channel = "https://www.youtube.com/@toehold";
// Both are indexes into the game's list of characters. The first is the one that the tutorial has
// the player buy, the second one that the player cannot yet afford.
constexpr size_t suggested = 4, dearest = 9;

/// Best racer first. The last has never finished the Classic course.
const DatabaseProfile rivals[] = {
    {.username = "Renée Núñez",
     .win = 31,
     .multiplayerwin = 24,
     .url = "https://youtu.be/renee",
     .character = 6,
     .speedrun = 512,
     .achievement = 11,
     .lbversion = 1},
    {.username = "MMMMMMMMMMMMMMM", .win = 9, .multiplayerwin = 17, .character = 7, .speedrun = 431, .lbversion = 1},
    {.username = "<size=99>Bo", .win = 2, .multiplayerwin = 5, .character = 1, .speedrun = 1290, .lbversion = 1},
    {.username = "Дмитрий", .multiplayerwin = 1, .character = 2, .lbversion = 1},
};

/// A new player's first two days at home.
class HomeVisit : public Tracked {
public:
    explicit HomeVisit(Playtest& test) : test_(test) {}

    void play() {
        for (const DatabaseProfile& rival : rivals) enrol(rival);
        launch();
        signUp(test_, firstName);
        watchTutorial();
        collectDailyReward();
        browseShop();
        readLeaderboards();
        editProfile();
        followLinks();
        changeSettings();
        earnAchievement();

        // The restart shows what was really stored: the gift, the achievement, the coins and the
        // settings must all survive it.
        comeBack({});
        test_.check(!test_.isShown("DailyButton"), "no second gift on the same day");
        // A reward paid twice could appear late, so its absence is judged only after a pause.
        test_.wait(3);
        test_.check(!test_.isShown("NewAchievement") && !test_.isShown("Welcome"), "no reward to be paid twice");
        expectCoins(coins_);
        resetSettings();

        // The shift goes to the services and not to the device, and it must make the gift due
        // again: collectDailyReward taps the button that was just found missing.
        comeBack({"--clock-offset", "90000"});
        collectDailyReward();
        test_.quit();
    }

private:
    // Looked up at each call, because a restart or a return from the course brings a new home
    // screen. Do not keep the reference across either.
    static HomeManager& home() { return *HomeManager::ins; }

    /// Each rival is another installation of the game.
    void enrol(const DatabaseProfile& rival) {
        // A folder of its own gives each rival a separate account. It exists until this function
        // returns, and the game quits before that.
        const TemporaryFolder installation;
        test_.launch({.scene = "HomeScene", .dataFolder = installation.path(), .servicesAddress = services_.start()});
        const auto id = online().account().signIn();
        test_.waitFor(
            "a rival's sign-in", [&] { return id.isReady(); }, 60);
        // The result of the sign-in may be read only now that the wait above has seen it ready.
        const auto upload = online().documents().write("users2", *id.result(), rival.toDocument());
        test_.waitFor(
            "a rival's upload", [&] { return upload.isReady(); }, 60);
        test_.quit();
    }

    // Subscribes anew at each launch, since comeBack ends the game in between. The recorded values
    // stay until the next event replaces them.
    void launch() {
        test_.launch({.servicesAddress = services_.start()});
        input().openLink.subscribe(this, [this](const std::string& link) { opened_ = link; });
        input().copyText.subscribe(this, [this](const std::string& text) { copied_ = text; });
        input().vibrate.subscribe(this, [this](int milliseconds) { buzz_ = milliseconds; });
    }

    // The services take their new options while no game is running, and the launch then asks them
    // for their address again.
    void comeBack(std::vector<std::string> servicesOptions) {
        test_.quit();
        services_.reconfigure(std::move(servicesOptions));
        launch();
        waitForHome(test_);
    }

    // Replaces the field's text instead of adding to it, which matters when a refused text is
    // still there. The length is read once, before the first stroke.
    void fill(std::string_view field, std::string_view text) {
        hands_.tap(field);
        for (size_t left = test_.object(field).get<TextInput>()->text().size(); left > 0; --left)
            hands_.strike(Key::Backspace);
        hands_.type(text);
    }

    void look(const std::string& name) {
        test_.wait(0.8f);
        test_.shot(name);
    }

    // Stores the new balance as well as checking it, so callers can state the next one relative to
    // coins_. Both labels are compared wherever the player is, so one that lags behind its twin is
    // found even while the shop is closed.
    void expectCoins(int coins) {
        coins_ = coins;
        test_.checkEqual(PDATA::Money(), coins, "the stored balance");
        for (const char* label : {"MenuCoins", "ShopCoins"})
            test_.checkEqual(test_.text(label), std::to_string(coins), label);
    }

    // Spawns a second copy of the character only to learn the name that a spawned model bears,
    // then destroys it so that it does not stay in the scene.
    void expectPreview(size_t id) {
        const Handle<Object> model = world().spawn(home().data->characters[id]._obj);
        test_.checkEqual(home().player->CurrentCharacter->name, model->name, "the preview");
        model->destroy();
    }

    void watchTutorial() {
        test_.waitFor("the welcome", [this] { return test_.isShown("BonusStep"); });
        look("tutorial-bonus");
        hands_.tap("BonusStep/Collect");
        expectCoins(150);
        look("tutorial-shop");
        // Taps a place on the screen, not a named button, because this tap is meant to have no
        // effect: the tutorial leaves only CharactersButton usable here.
        hands_.tapAt(UiPlacement::of(test_.object("PlayButton")).center);
        test_.check(!test_.isShown("Modes"), "only the lifted button to work");
        hands_.tap("CharactersButton");
        look("tutorial-buy");
        // No tile is tapped first, so the tutorial itself must have selected the suggested
        // character.
        hands_.tap("SelectButton");
        test_.check(!test_.isShown("Tutorial"), "the tutorial to end");

        expectCoins(150 - home().data->characters[suggested].MoneyPrice);
        expectPreview(suggested);
        const DatabaseProfile stored = cloudProfile(test_);
        test_.checkEqual(stored.Coin, coins_, "the balance in the cloud");
        test_.checkEqual(stored.character, int(suggested), "the character in the cloud");
        // Each owned index is followed by an underscore. The player has bought only 4; the others
        // come with a new profile.
        test_.checkEqual(stored.CharacterString, "0_1_2_4_", "the characters in the cloud");
        hands_.tap("Shop/Back");
        look("home");
    }

    // Runs on the first day and again after the clock has moved. The amount is taken from the
    // panel, so the two gifts may differ.
    void collectDailyReward() {
        hands_.tap("DailyButton");
        look("daily-reward");
        hands_.tap("DailyReward/Collect");
        expectCoins(coins_ + home().dailyrewardpanel.rewardAmount);
        test_.check(!test_.isShown("DailyButton"), "the gift to be gone");
    }

    void browseShop() {
        hands_.tap("CharactersButton");
        const std::pair<const char*, const char*> filters[] = {
            {"RareFilter", "01234"}, {"EpicFilter", "567"}, {"MythicFilter", "89"}, {"AllFilter", "0123456789"}};
        for (const auto& [filter, expected] : filters) {
            hands_.tap(filter);
            // Joins the indexes of the visible tiles into one string, which checks their order
            // too. This works because each index is a single digit.
            std::string shown;
            for (const ItemScript* tile : home().charactersList)
                if (tile->object().isActive()) shown += std::to_string(tile->databaseid);
            test_.checkEqual(shown, expected, fmt::format("what {} shows", filter));
        }

        // AllFilter came last in the loop, so this tile is visible again. Its check also showed
        // that the tiles lie in the order of their indexes, which lets dearest serve as a position
        // here.
        hands_.tap(home().charactersList[dearest]->object());
        look("shop");
        expectPreview(dearest);
        test_.check(test_.isShown("DarkHero"), "the dark hero's badge");
        hands_.tap("SelectButton");
        look("too-few-coins");
        // A refusal has three signs: the popup, a vibration of 400 milliseconds and a character
        // that stays locked. The balance is checked right after.
        test_.check(test_.isShown("CoinPopup") && buzz_ == 400 && !PDATA::IsthisUnlock(dearest),
                    "the purchase to be refused");
        expectCoins(coins_);
        hands_.tap("CoinPopup/Close");
        hands_.tap("Shop/Back");
        // Looking at a character does not choose it, so leaving the shop must bring the chosen one
        // back.
        expectPreview(suggested);
    }

    std::vector<Object*> expectBoard(const std::string& board, const std::vector<std::string>& names) {
        // Waits in real time, as the rows come from the services, which do not run on the game's
        // clock.
        test_.waitInRealTime(board, [&] { return test_.isShown(board) && !test_.isShown("BoardLoading"); });
        look(board);
        const std::vector<Object*> rows = test_.object(board + "/Rows").children();
        test_.checkEqual(rows.size(), names.size(), "the count of rows on " + board);
        for (size_t i = 0; i < rows.size(); ++i)
            test_.checkEqual(rows[i]->get<profilePrefebScript>()->nametext->text, names[i], "a name on " + board);
        // The rows still belong to the board. Use them at once, as readLeaderboards does with its
        // tap, and do not keep them.
        return rows;
    }

    void readLeaderboards() {
        hands_.tap("LeaderboardButton");
        // The player has just signed up and has no wins, so the name comes last. The third rival's
        // name holds a markup tag, which must stay in the label as plain text.
        expectBoard("WinsBoard",
                    {rivals[0].username, rivals[1].username, rivals[2].username, rivals[3].username, firstName});
        hands_.tap("TimesTab");
        // This board goes by time, fastest first: 431, 512, 1290. The fourth rival and the player
        // have no time and must be absent. Row 1 is therefore rivals[0], whose profile opens.
        hands_.tap(*expectBoard("TimesBoard", {rivals[1].username, rivals[0].username, rivals[2].username})[1]);

        look("rival");
        test_.checkEqual(test_.text("PlayerName"), rivals[0].username, "the rival's name");
        // The stored 512 seconds are 8 * 60 + 32.
        test_.checkEqual(test_.text("BestTime/Value"), "08 : 32", "the rival's best time");
        test_.check(!test_.isShown("Profile/Edit"), "no way to edit a rival");
        expectPreview(size_t(rivals[0].character));
        hands_.tap("Profile/Channel");
        test_.checkEqual(opened_, rivals[0].url, "the opened link");
        hands_.tap("Profile/Back");
        expectPreview(suggested);
    }

    // An editor closes when it accepts a text and stays open when it refuses one. After a refusal
    // the next call can therefore type into the same editor without opening it again.
    void save(const std::string& editor, std::string_view text, bool accepted) {
        fill(editor + "/Field", text);
        hands_.tap(editor + "/Save");
        test_.checkEqual(test_.isShown(editor), !accepted, fmt::format("whether \"{}\" is refused", text));
        if (!accepted) look("refused-" + editor);
    }

    void editProfile() {
        hands_.tap("ProfileButton");
        test_.check(!test_.isShown("Profile/Channel"), "no channel button without a link");
        hands_.tap("Profile/Edit");
        look("edit-profile");
        hands_.tap("EditLink");
        // The video site's name stands only in the path, so a check that merely searches the text
        // for it would let this link through.
        save("LinkEditor", "https://example.org/youtube.com", false);
        save("LinkEditor", channel, true);
        hands_.tap("EditName");
        // Two letters, but three bytes in UTF-8, so a limit that counts bytes would take the name
        // for a longer one.
        save("NameEditor", "Zö", false);
        save("NameEditor", longestName, true);
        hands_.tap("StepBack");
        look("profile");
        hands_.tap("Profile/Channel");
        test_.checkEqual(opened_, channel, "the opened link");
        hands_.tap("Profile/Back");

        test_.checkEqual(test_.text("ProfileButton"), longestName, "the name at home");
        const DatabaseProfile stored = cloudProfile(test_);
        test_.checkEqual(stored.username, longestName, "the name in the cloud");
        test_.checkEqual(stored.url, channel, "the link in the cloud");
    }

    void followLinks() {
        hands_.tap("CommunityButton");
        test_.checkEqual(opened_, online().settings().community, "the opened link");
        hands_.tap("ShareButton");
        look("shared");
        test_.check(copied_.ends_with(":)\n" + online().settings().storePage), "the text and its link to be copied");
        test_.wait(3);
    }

    /// Drags a slider's handle to a share of its track.
    void slide(const std::string& slider, float share) {
        // Offsets are measured from the middle of the track. On a track 400 wide a share of 0.25
        // lies 100 to the left, and 1.1 lies 240 to the right, 40 beyond the end.
        const UiPlacement track = UiPlacement::of(test_.object(slider + "/Track"));
        hands_.drag(UiPlacement::of(test_.object(slider + "/Handle")).center,
                    track.toScreen({(share - 0.5f) * track.size.x, 0}));
    }

    void changeSettings() {
        hands_.tap("SettingsButton");
        slide("Settings/Volume", 0.25f);
        // This drag and the next go past the ends of their tracks on purpose. The values must stop
        // at the limits, which expectSettingsToHold knows as three times the usual turn and a draw
        // distance of 200.
        slide("Settings/Sensitivity", 1.1f);
        slide("Settings/DrawDistance", -0.1f);
        slide("Settings/FrameRate", 0.9f);
        hands_.tap("Gyroscope");
        look("settings");
        hands_.tap("Settings/Privacy");
        test_.checkEqual(opened_, online().settings().privacyPolicy, "the opened link");
        hands_.tap("Settings/Back");
    }

    // Called on the course, so it shows that the settings reach the game itself and not just the
    // panel at home.
    void expectSettingsToHold() {
        test_.check(std::abs(AudioListener::volume - 0.25f) < 0.01f, "a quarter of the volume");
        test_.checkEqual(Camera::main()->farClip, 200.0f, "the draw distance");
        test_.checkEqual(world().clock().frameRateLimit, 90, "the frame rate");

        // Returns how far a gesture turned the view, leaving out any tilt up or down. The second
        // of waiting lets a smoothed turn finish before it is measured.
        const auto turnOf = [this](const std::function<void()>& gesture) {
            const Vec3 before = horizontal(Camera::main()->object().forward());
            gesture();
            test_.wait(1);
            return angleBetween(before, horizontal(Camera::main()->object().forward()));
        };
        // At the default look speed a drag turns the camera 0.225 degrees for each pixel, at any frame rate.
        constexpr float draggedPixels = 60;
        const Vec2 middle = input().screenSize / 2.0f;
        const float dragged = turnOf([&] { hands_.drag(middle, middle + Vec2(draggedPixels, 0)); });
        // 3 * 0.225 * 60 is 40.5 degrees, so anything between 37.5 and 43.5 passes.
        test_.check(std::abs(dragged - 3 * 0.225f * draggedPixels) < 3,
                    fmt::format("three times the usual turn, not {}", dragged));
        const float tilted = turnOf([this] {
            input().setRotationRate({0, 1, 0});
            test_.wait(0.5f);
            // Without this the view would keep turning during the wait in turnOf and through the
            // jumps that follow.
            input().setRotationRate(Vec3(0));
        });
        test_.check(tilted > 30, "the gyroscope to turn the camera");
    }

    void earnAchievement() {
        hands_.tap("PlayButton");
        look("modes");
        hands_.tap("ClassicButton");
        test_.shot("loading");
        test_.waitFor(
            "the course", [this] { return test_.isShown("Gameplay") && Climber::isStanding(); }, 30);
        look("course");
        expectSettingsToHold();

        const auto jumps =
            std::ranges::find(DATA::Instance()->achievements, "jump1", &DATA::_achievementsDetail::id)->Targetscore;
        // Jumps once more than the target: a target of 10 gives 11 taps. The pause after each
        // gives the player time to land, as a tap in mid-air might not count.
        for (int jump = 0; jump <= jumps; ++jump) {
            hands_.tap("JumpButton");
            test_.wait(1.3f);
        }
        hands_.tap("PauseButton");
        look("pause");
        hands_.tap("Pause/Home");
        waitForHome(test_);

        // The reward is announced at home, not on the course, so the player has to go back first.
        test_.waitFor("the achievement", [this] { return test_.isShown("NewAchievement"); });
        test_.wait(2);
        look("new-achievement");
        hands_.tap("NewAchievement/Collect");
        expectCoins(coins_ + 50);
        hands_.tap("AchievementsButton");
        look("achievements");
        test_.check(test_.text("Achievements/Count").starts_with("1/"), "one achievement to be counted");
        hands_.tap("Achievements/Back");
        test_.checkEqual(cloudProfile(test_).achievement, 1, "the count of achievements in the cloud");
    }

    void resetSettings() {
        // Must come before the reset: it shows that the value set by dragging outlived the
        // restart.
        test_.checkEqual(test_.object("Settings/DrawDistance").get<Slider>()->value(), 200.0f,
                         "the remembered draw distance");
        hands_.tap("SettingsButton");
        hands_.tap("Settings/Reset");
        // Checks the frame rate twice, as the stored choice and as the limit in force, since a
        // reset could change one without the other.
        test_.check(PDATA::Audio == 1 && PDATA::Sensitivity == 0.15f && PDATA::DrawDistance == 900 && PDATA::Fps == 1 &&
                        !PDATA::UseGyro && world().clock().frameRateLimit == 60,
                    "every setting to be reset");
    }

    // Must stay ahead of hands_, which is built from it, because members are initialised in the
    // order of their declaration.
    Playtest& test_;
    Hands hands_{test_};
    HostedServices services_;
    int coins_ = 0; ///< what the player should have by now

    // What the game last asked of the device.
    std::string opened_, copied_;
    int buzz_ = 0;
};

const bool registered =
    registerScenario({"home", "a new player's tutorial, shop, rewards, boards, profile and settings",
                      [](Playtest& test) { HomeVisit(test).play(); }});

} // namespace
} // namespace toehold::playtest
