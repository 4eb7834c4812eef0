#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Button;
class CanvasGroup;
class Label;
class UiRect;

/// Walks a new player through the welcome bonus and a first purchase, one lifted button at a time.
class TUtorialManager final : public Behaviour {
public:
    Handle<Object> MainCanvas, welcomeBonusPanel;
    Handle<CanvasGroup> welcomebonuspanelGroup;
    Handle<Button> welcomebonusBtn;
    Handle<Label> rewardText;
    int welcomebonus = 150; ///< coins
    Handle<Button> CharacterPanelBtn, characterbuybtn;
    std::vector<Handle<Object>> HighlightPanels; ///< one for each step

    void describe(Fields& f) override;

    /// Lifts an element above everything else, or puts it back.
    void HighlightUI(UiRect& ui, int panelID, bool highlight);
    void OnCompleteTutorial() { object().destroy(); }

private:
    void onStart() override;
    Routine Tutorial();
    Routine liftUntilPressed(Handle<Button> button, int panelID);

    bool buttonclickedd = false;
    Handle<Object> UIParent;
    size_t UIIndex = 0;
};

} // namespace toehold
