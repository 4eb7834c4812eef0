/*
 * Taps, drags, types and presses keys at random in the menus of a newly signed-up player.
 * Monkey::act() performs one random act and launches the game again if that act has quit it. After
 * each burst play() goes on acting until isAtHome() holds, and fails if 600 further acts haven't
 * led there.
 */
#include "core/log.h"
#include "frontend/home_manager.h"
#include "input/input.h"
#include "playtest/hands.h"
#include "playtest/online_visit.h"
#include "playtest/scenario.h"
#include "scene/scenes.h"
#include "ui/button.h"
#include "ui/pointer.h"
#include "ui/ui_rect.h"

#include <set>

// Random input in the menus, wherever it leads. monkey.cpp does the same on the courses.
namespace toehold::playtest {
namespace {

constexpr int bursts = 30;
constexpr int actsInABurst = 25;

constexpr Key keys[] = {Key::Escape, Key::Enter, Key::Backspace, Key::Space,   Key::PadA,
                        Key::PadB,   Key::PadUp, Key::PadDown,   Key::PadLeft, Key::PadRight};
// Input that a text field may handle badly: a single letter, accents, markup, a link, quotes and a
// run of wide characters.
constexpr const char* texts[] = {"x",
                                 "Zoë Ångström",
                                 "<size=900>big",
                                 "https://example.org/a b",
                                 "' OR 1=1 --",
                                 "一二三四五六七八九十一二三四五六七八"};

class Monkey {
public:
    explicit Monkey(Playtest& test) : test_(test), hands_(test) {}

    void act() {
        Random& random = test_.random();
        const auto anywhere = [&] { return input().screenSize * Vec2(random.unit(), random.unit()); };
        // Cases 0 to 3 take one draw in ten each. The other six go to tapping a button, since a
        // blind tap seldom hits one.
        switch (random.below(10)) {
        case 0: hands_.tapAt(anywhere()); break;
        case 1: hands_.drag(anywhere(), anywhere()); break;
        case 2: hands_.strike(keys[random.below(std::ssize(keys))]); break;
        case 3: hands_.type(texts[random.below(std::ssize(texts))]); break;
        default: tapAnyButton();
        }
        // Often too quick for a panel to finish opening.
        test_.wait(random.below(2) ? 0 : random.unit());
        if (world().isQuitting()) test_.launch({.needsServices = true});
    }

    size_t buttonsTapped() const { return tapped_.size(); }

private:
    void tapAnyButton() {
        std::vector<Handle<Button>> buttons = world().findAll<Button>();
        // Buttons that can't be reached are dropped before the draw. If none is left, the act
        // comes down to the wait in act(), and below() isn't asked for a number out of none.
        std::erase_if(buttons, [](const Handle<Button>& button) { return !isReachable(button->object()); });
        if (buttons.empty()) return;
        const Object& chosen = buttons[static_cast<size_t>(test_.random().below(std::ssize(buttons)))]->object();
        // Noted before the tap, which may close the panel that the button is on. The set counts a
        // button once however often it is tapped.
        tapped_.insert(chosen.path());
        hands_.tapAt(UiPlacement::of(chosen).center);
    }

    Playtest& test_;
    Hands hands_;
    std::set<std::string> tapped_;
};

bool isAtHome() {
    // The order matters: ins is tested before it is read, and PlayButton is looked up just when
    // the home panel is the current one.
    return HomeManager::ins && HomeManager::ins->currentPanel == HomeManager::Panel::Home &&
           isReachable(*world().find("PlayButton"));
}

void play(Playtest& test) {
    test.launch({.needsServices = true});
    signUp(test, "Monkey");
    Monkey monkey(test);
    for (int burst = 0; burst < bursts; ++burst) {
        for (int i = 0; i < actsInABurst; ++i) monkey.act();
        // From anywhere that can be left, enough fumbling leads home.
        for (int fumbles = 0; !isAtHome(); ++fumbles) {
            // Checked before each extra act, so a burst that ends at home costs none.
            test.check(fumbles < 600, "a way back to the home screen");
            monkey.act();
        }
    }
    log::info("{} different buttons were tapped", monkey.buttonsTapped());
}

const bool registered = registerScenario({"monkey-menus", "random taps, keys and text in the menus", play});

} // namespace
} // namespace toehold::playtest
