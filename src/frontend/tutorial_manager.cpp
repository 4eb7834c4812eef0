/*
 * Runs the first visit to the home scene as one routine, when the "tutorial" key is in the store.
 * Each step hands a button to liftUntilPressed, which moves it onto its highlight layer through
 * HighlightUI, waits for the press and moves it back. The steps share one pressed flag and one
 * remembered place, so only one button may be lifted at a time.
 */
#include "frontend/tutorial_manager.h"

#include "frontend/home_manager.h"
#include "store/store.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/label.h"
#include "ui/ui_rect.h"

namespace toehold {
namespace {

constexpr const char* tutorialKey = "tutorial";
constexpr int suggestedCharacter = 4;

} // namespace

TOEHOLD_COMPONENT(TUtorialManager);

void TUtorialManager::describe(Fields& f) {
    f("MainCanvas", MainCanvas)("welcomeBonusPanel", welcomeBonusPanel)("welcomebonuspanelGroup",
                                                                        welcomebonuspanelGroup);
    f("welcomebonusBtn", welcomebonusBtn)("rewardText", rewardText)("welcomebonus", welcomebonus);
    f("CharacterPanelBtn", CharacterPanelBtn)("characterbuybtn", characterbuybtn)("HighlightPanels", HighlightPanels);
}

void TUtorialManager::onStart() {
    // Only the presence of the key counts, not its value. It is erased before the first step, so
    // the tutorial starts once even if the player quits halfway.
    if (!store().has(tutorialKey)) return object().destroy();
    store().erase(tutorialKey);
    run(Tutorial());
}

Routine TUtorialManager::Tutorial() {
    co_await seconds(1);
    MainCanvas->setActive(true);
    rewardText->text = fmt::format("+{}", welcomebonus);
    welcomebonuspanelGroup->alpha = 0;
    // Keeps the panel from being pressed during the fade, which takes 0.7 seconds and so ends
    // within the one second wait below.
    welcomebonuspanelGroup->interactable = false;
    welcomeBonusPanel->setActive(true);
    tweenField(*this, *welcomebonuspanelGroup, &CanvasGroup::alpha, 1.0f, 0.7f);

    co_await seconds(1);
    welcomebonuspanelGroup->interactable = true;
    co_await liftUntilPressed(welcomebonusBtn, 0);
    welcomeBonusPanel->setActive(false);
    HomeManager::ins->AddMoney(welcomebonus);

    co_await liftUntilPressed(CharacterPanelBtn, 1);
    HomeManager::ins->SelectCharacterDirect(suggestedCharacter);

    co_await liftUntilPressed(characterbuybtn, 2);
    OnCompleteTutorial();
}

Routine TUtorialManager::liftUntilPressed(Handle<Button> button, int panelID) {
    // Must be cleared for each step, or the press of the previous button would end this one at
    // once.
    buttonclickedd = false;
    button->onClick.subscribe(this, [this] { buttonclickedd = true; });
    HighlightUI(*button->get<UiRect>(), panelID, true);
    co_await until([this] { return buttonclickedd; });
    HighlightUI(*button->get<UiRect>(), panelID, false);
}

void TUtorialManager::HighlightUI(UiRect& ui, int panelID, bool highlight) {
    // With panelID 1 and highlight true only the second layer is on; with highlight false every
    // layer goes off.
    for (int id = 0; Object * layer : HighlightPanels) layer->setActive(id++ == panelID && highlight);
    if (highlight) {
        UIParent = ui.object().parent();
        // The place among the siblings must be read before the move, because putting the button
        // back at the end of the list could change its layout or drawing order.
        UIIndex = size_t(std::ranges::find(UIParent->children(), &ui.object()) - UIParent->children().begin());
        ui.reparentInPlace(*HighlightPanels.at(size_t(panelID)));
    } else {
        ui.reparentInPlace(*UIParent);
        ui.object().setSiblingIndex(UIIndex);
    }
}

} // namespace toehold
