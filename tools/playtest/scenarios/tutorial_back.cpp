#include "frontend/home_manager.h"
#include "playtest/hands.h"
#include "playtest/online_visit.h"
#include "playtest/scenario.h"
#include "ui/pointer.h"

namespace toehold::playtest {
namespace {

/// Each step of the tutorial waits for a press of one button, which it lifts into a layer of its own.
constexpr const char* liftedButtons[] = {"BonusStep/Collect", "ShopStep/CharactersButton", "BuyStep/SelectButton"};

/// Escape, which a phone's back reaches the game as, and the pad's two ways back.
constexpr Key waysBack[] = {Key::Escape, Key::PadB, Key::PadStart};

/// A new player tries to leave each step of the tutorial by the way back, which must leave nothing lifted behind.
void tutorialBack(Playtest& test) {
    HostedServices services;
    test.launch({.servicesAddress = services.start()});
    signUp(test, "Wren");
    Hands hands(test);
    const Handle<Object> selectHome = test.object("SelectButton").parent();

    for (const std::string lifted : liftedButtons) {
        test.waitFor(lifted, [&] { return test.isShown(lifted); });
        test.wait(0.8f);
        const HomeManager::Panel panel = HomeManager::ins->currentPanel;
        const bool shop = test.isShown("Shop");
        for (const Key key : waysBack) {
            hands.strike(key);
            test.wait(0.8f);
            test.check(test.isShown(lifted),
                       fmt::format("{} to wait on after {}", lifted, enumNames(key)[size_t(key)]));
            test.check(HomeManager::ins->currentPanel == panel, "the panel to stay");
            test.checkEqual(test.isShown("Shop"), shop, "whether the shop is open");
        }
        test.shot("back-at-" + lifted.substr(0, lifted.find('/')));
        hands.tap(lifted);
    }

    test.check(!test.isShown("Tutorial") && test.object("SelectButton").parent() == selectHome,
               "the tutorial to end with its button back in the shop");
    hands.strike(Key::Escape);
    test.check(HomeManager::ins->currentPanel == HomeManager::Panel::Home, "the back key to leave the shop now");
    test.check(isReachable(test.object("PlayButton")), "PLAY to be within reach");
    test.shot("home");
    hands.tap("PlayButton");
    hands.tap("ClassicButton");
    test.waitFor(
        "the course", [&] { return test.isShown("Gameplay"); }, 60);
    test.shot("classic");
    test.quit();
}

const bool registered = registerScenario(
    {"tutorial-back", "a new player presses back at each step of the tutorial, and then plays", tutorialBack});

} // namespace
} // namespace toehold::playtest
