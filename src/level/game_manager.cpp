/*
 * Drives a course: it loads the settings, connects the buttons, opens the panel that suits the
 * mode and times the Classic run. Most changes of panel go through ChangePanel, which also sets
 * currentPanel, and for some panels Pause and the clock's scale. The frame update reads those to
 * decide whether time counts and what the back button does. At the end of a run EndTrigger stores
 * the result, and leaveFor saves the score before loading another scene.
 */
#include "level/game_manager.h"

#include "audio/audio_listener.h"
#include "character/controller/fixed_touch_field.h"
#include "data/data.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "data/zelk.h"
#include "graphics/virtual_camera.h"
#include "input/input.h"
#include "level/check_point_manager.h"
#include "level/custom_abilityes.h"
#include "scene/scenes.h"
#include "tween/tween.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/label.h"

namespace toehold {
namespace {

void show(Object* panel) { panel->setActive(true); }

/// A scene need not have the panels of the other modes.
void hide(std::initializer_list<Object*> panels) {
    for (Object* panel : panels)
        if (panel) panel->setActive(false);
}

} // namespace

void GameManager::onWake() {
    ins = this;
    player = world().find<CustomAbilityes>();
}

void GameManager::onStart() {
    MobileInput = true;
    LoadSettings();
    soundManager = SoundManager::instance;
    soundManager->PlayThisBgm(SoundManager::NoMusic);
    data = DATA::Instance();

    gameplay.mobileinputPanel->setActive(MobileInput);
    hide({winPanel.mainPanel, &gameplay.endButton->object(), &gameplay.BalloonBtn->object(), gameplay.screenshotObj});
    Assignevents();

    if (mod == GameMod::Classic) ChangePanel(Panel::Gameplay);
    if (mod == GameMod::Baby) ChangePanel(Panel::Howtoplay);
    if (mod == GameMod::Multiplayer) prepareMatch();
}

void GameManager::LoadSettings() {
    Clock& clock = world().clock();
    // Pausing sets the scale to 0 and leaveFor doesn't restore it, so a fresh course puts it back
    // to 1 here.
    clock.timeScale = 1;
    clock.frameRateLimit = PDATA::frameRate();
    AudioListener::volume = PDATA::Audio;
    touchfield->Sensitivity = PDATA::Sensitivity;
    if (mod != GameMod::Multiplayer) cam->farClip = cam2->farClip = PDATA::DrawDistance;
}

void GameManager::bindWithClick(Button& button, const std::function<void()>& action) {
    // The action is captured by copy, because the handler runs long after the reference passed in
    // has ended. The click sounds after the action has run.
    button.onClick.subscribe(this, [this, action] {
        action();
        soundManager->PlayThisClip(SoundManager::Click);
    });
}

void GameManager::Assignevents() {
    const auto goHome = [this] { OnClickHome(); };
    // The lose and how-to-play panels are connected only in Baby mode, since other scenes may lack
    // them and the handles are dereferenced here.
    if (mod == GameMod::Baby) {
        losePanel.RestartBtn->onClick.subscribe(this, &GameManager::OnClickRestart);
        losePanel.HomeBtn->onClick.subscribe(this, goHome);
        bindWithClick(*howtoplaypanel.okaybtn, [this] { OnClickHowtoplayOkayBtn(); });
    }
    // In a race prepareMatch gives this button another action, which opens the race's own pause
    // panel.
    if (mod != GameMod::Multiplayer) bindWithClick(*gameplay.pauseBtn, [this] { ChangePanel(Panel::Pause); });
    bindWithClick(*pausePanel.Continuebtn, [this] { ChangePanel(Panel::Gameplay); });
    bindWithClick(*pausePanel.HomeBtn, goHome);
    pausePanel.RestartBtn->onClick.subscribe(this, &GameManager::OnClickRestart);
    bindWithClick(*winPanel.HomeBtn, goHome);
}

// A case touches only the panels it names, so something opened elsewhere, such as
// winPanel.mainPanel, stays as it is. currentPanel is set first and is what OnePanelBack goes by.
void GameManager::ChangePanel(Panel panel) {
    currentPanel = panel;
    float& timeScale = world().clock().timeScale;
    switch (panel) {
    case Panel::None: hide({winPanel.panel, gameplay.panel, pausePanel.panel, losePanel.panel}); break;
    case Panel::Gameplay:
        Pause = false;
        // Needs the player that onWake looked up; there is no null check here.
        player->EnablePlayerCamera(true);
        timeScale = 1;
        hide({pausePanel.panel});
        show(gameplay.panel);
        break;
    case Panel::Win:
        hide({gameplay.panel, pausePanel.panel});
        show(winPanel.panel);
        break;
    case Panel::Pause:
        Pause = true;
        // A race keeps running for the others, so only single-player modes stop the clock.
        timeScale = mod == GameMod::Multiplayer ? 1 : 0;
        show(pausePanel.panel);
        hide({gameplay.panel});
        break;
    case Panel::Lose:
        // At checkpoint 3 of 12 the label reads 3/12, with the 3 in red.
        losePanel.checkpointtext->text =
            fmt::format("<color=red>{}</color>/{}", CheckPointManager::ins->CurrentCheckPoint,
                        CheckPointManager::ins->CheckPoints.size());
        show(losePanel.panel);
        hide({pausePanel.panel, gameplay.panel});
        break;
    case Panel::Howtoplay:
        show(howtoplaypanel.panel);
        hide({gameplay.panel});
        timeScale = 0;
        break;
    // The race panels are handled in changeMatchPanel.
    default: changeMatchPanel(panel); break;
    }
}

void GameManager::onFrame() {
    if (input().backPressed()) OnePanelBack();
    if (mod == GameMod::Classic && !Pause) Timer();
}

void GameManager::OnePanelBack() {
    // `Pause` on the gameplay panel means that the run is over: going back must not revive it.
    if (currentPanel == Panel::Pause) ChangePanel(Panel::Gameplay);
    else if (currentPanel == Panel::Gameplay && mod != GameMod::Multiplayer && !Pause) ChangePanel(Panel::Pause);
}

void GameManager::Timer() {
    timer += deltaTime();
    gameplay.timeText->text = Zelk::TimeFormat(timer);
}

void GameManager::EndTrigger() {
    if (mod == GameMod::Multiplayer) return;
    Pause = true;
    hide({gameplay.mobileinputPanel});
    PDATA::Troffy += 1;
    player->SaveHighScore();

    if (mod == GameMod::Classic) {
        const int best = PDATA::speedrun;
        // A stored 0 counts as no record yet. The time is cut to whole seconds: against a best of
        // 90, a run of 89.6 stores 89, and a later 89.5 doesn't replace it.
        if (best == 0 || timer < static_cast<float>(best)) PDATA::speedrun = static_cast<int>(timer);
        // Reuses the text that Timer last wrote, so the win panel shows the same time as the
        // gameplay panel did.
        const std::string& time = gameplay.timeText->text;
        winPanel.Timeshow->text =
            "Congratulations, you have reached up to the top in <color=green><size=55>" + time + " minutes";
        winPanel.maintimetext->text = time;
    }
    ChangePanel(Panel::Win);
}

void GameManager::EnableEndbutton(bool enable) { gameplay.endButton->object().setActive(enable); }

void GameManager::TurnOnFullWinScreen() {
    // Alpha goes to 0 before the panel is shown, so it doesn't flash up at full strength ahead of
    // the fade.
    winPanel.group->alpha = 0;
    show(winPanel.mainPanel);
    tweenField(*this, *winPanel.group, &CanvasGroup::alpha, 1, 2).ease(Ease::Linear).unscaled();
}

void GameManager::OnJumpBtnDown() {
    if (onClickJump) onClickJump();
}

void GameManager::OnClickHome() { leaveFor("HomeScene"); }

void GameManager::OnClickRestart() { leaveFor(scenes().currentName()); }

void GameManager::leaveFor(const std::string& scene) {
    // The search in onWake may have found no player, and then there is no score to save.
    if (player) player->SaveHighScore();
    scenes().load(scene);
}

void GameManager::OnClickHowtoplayOkayBtn() {
    hide({howtoplaypanel.howtoplaypanel});
    show(howtoplaypanel.countdownpanel);

    const int from = howtoplaypanel.timerbeforestart;
    // Shared, so that copies of the callback work on one number. It starts at the first value, so
    // a count from 3 shows the 3 silently and ticks when the number changes.
    const auto shown = std::make_shared<int>(from);
    const auto count = [this, shown](int left) {
        howtoplaypanel.countdownText->text = std::to_string(left);
        if (std::exchange(*shown, left) != left) soundManager->PlayThisClip(howtoplaypanel.ticksound);
    };
    // The start number is also the length in seconds. The how-to-play panel has set the clock's
    // scale to 0, so the count must run unscaled or it would never finish.
    tweenValue(*this, from, 0, static_cast<float>(from), count).ease(Ease::Linear).unscaled().onComplete([this] {
        hide({howtoplaypanel.panel});
        ChangePanel(Panel::Gameplay);
    });
}

} // namespace toehold
